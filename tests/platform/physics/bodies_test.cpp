/*
 * Steps small 2D scenes by hand and compares positions, velocities and masses with values worked
 * out from the step length. The bodies have to follow changes made from outside between steps:
 * forces, body type, activation, transform moves, and a body added to or taken from existing
 * colliders. Such changes reach the simulation at the next step, or at once where a test reads
 * them back without stepping. Where other forces would blur the numbers, gravity is set to zero
 * first. The last tests build their own worlds, one to compare two runs bit by bit and one to
 * check that sleeping bodies wake.
 */
#include <box2d/box2d.h>

#include <cstring>

#include "physics_fixture.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"

namespace spire::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, ForceChangesVelocityByForceTimesStepOverMass) {
  physics.setGravity({0, 0});
  struct Case { float mass; Vec2 force; };
  const Case cases[] = {{1, {10, 0}}, {2.5f, {0, 20}}, {0.2f, {-3, 4}}};
  float x = 0;
  for (const Case& c : cases) {
    // Each body stands 5 units further right, so those of earlier cases don't touch it.
    Rigidbody2D& body = dynamicBox("body", {x += 5, 0}, {0.5f, 2});  // mass must not follow area
    body.setMass(c.mass);
    body.setVelocity({1, 1});
    body.addForce(c.force);
    steps(1);
    EXPECT_NEAR(body.velocity().x, 1 + c.force.x * kStep / c.mass, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 1 + c.force.y * kStep / c.mass, 1e-4f);
    steps(1);  // forces act over one step only
    EXPECT_NEAR(body.velocity().x, 1 + c.force.x * kStep / c.mass, 1e-4f);
    // An impulse changes the velocity by force / mass at once, with no step in between and no step
    // length in the formula.
    body.addForce(c.force, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 1 + c.force.x * kStep / c.mass + c.force.x / c.mass, 1e-4f);
  }
}

TEST_F(Bodies, GravityScaleAndMassFromScene) {
  Rigidbody2D& body = dynamicBox("body", {0, 0}, {3, 3});
  body.setMass(2);
  body.setGravityScale(6);
  steps(1);
  // The 3 by 3 box must weigh the 2 that was set, whatever its area. The mass then drops out of
  // the fall speed, which depends on gravity, its scale and the step alone.
  EXPECT_NEAR(body.box2dBody()->GetMass(), 2, 1e-5f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 6 * kStep, 1e-4f);
}

TEST_F(Bodies, SwitchingBodyTypeKeepsThePosition) {
  staticBox("floor", {0, -10}, {10, 1});
  Rigidbody2D& body = dynamicBox("player", {0, 0});
  steps(10);
  Vec2 before = body.position();
  body.setBodyType(BodyType2D::Static);
  EXPECT_EQ(body.position(), before);
  steps(10);
  EXPECT_EQ(body.position(), before);
  EXPECT_EQ(pos2(body.object()), before);
  body.setBodyType(BodyType2D::Dynamic);
  // Box2D gives static bodies a mass of zero, so the mass has to be restored on the way back to
  // dynamic.
  EXPECT_NEAR(body.box2dBody()->GetMass(), 1, 1e-5f);
  steps(1);
  EXPECT_LT(body.position().y, before.y);
  body.setBodyType(BodyType2D::Kinematic);  // keeps its velocity, ignores gravity
  Vec2 k = body.position(), v = body.velocity();
  steps(5);
  EXPECT_NEAR(body.position().y, k.y + v.y * 5 * kStep, 1e-5f);
  EXPECT_EQ(body.velocity(), v);
}

TEST_F(Bodies, DeactivatedBodyComesBackAsItWas) {
  physics.setGravity({0, 0});
  Rigidbody2D& body = dynamicCircle("ball", {0, 0});
  // With drag, the spin would fade during the steps and no longer read 90 afterwards.
  body.setAngularDrag(0);
  body.setVelocity({3, -1});
  body.setAngularVelocity(90);
  steps(5);
  Vec2 pos = body.position();
  body.object().setActive(false);
  steps(5);
  // An inactive object must also vanish from queries, not just stop moving.
  EXPECT_EQ(physics2D::overlapPoint(world, pos), nullptr);
  body.object().setActive(true);
  // Checked before any step: the velocities are back as soon as the object is active.
  EXPECT_NEAR(body.velocity().x, 3, 1e-5f);
  EXPECT_NEAR(body.angularVelocity(), 90, 1e-3f);
  EXPECT_EQ(body.position(), pos);
  steps(1);
  EXPECT_NEAR(body.position().x, pos.x + 3 * kStep, 1e-5f);
}

TEST_F(Bodies, MovingTheTransformMovesTheBody) {
  physics.setGravity({0, 0});
  Rigidbody2D& body = dynamicBox("body", {0, 0});
  body.transform().setPosition(Vec3(5, 2, 7));
  body.transform().setEulerAngles(Vec3(0, 0, 90));
  // The transform was written directly, and the step has to carry that over to the body before
  // simulating.
  steps(1);
  EXPECT_NEAR(body.position().x, 5, 1e-5f);
  EXPECT_NEAR(body.position().y, 2, 1e-5f);
  EXPECT_NEAR(body.rotation(), 90, 1e-3f);
  EXPECT_NEAR(body.transform().position().z, 7, 1e-6f);  // depth is left alone
  body.setAngularDrag(0);
  body.setAngularVelocity(45);
  // At 45 degrees a second, fifty steps make one second, so the angle goes from 90 to 135.
  steps(50);
  EXPECT_NEAR(body.transform().eulerAngles().z, 135, 0.05f);
}

// A conveyor belt: the belt body is put back by v and moved forward by v each step, so it stays
// put while friction drags what rests on it.
TEST_F(Bodies, KinematicMoveToDragsRestingBodies) {
  SceneObject& beltObj = object("belt", {0, 0});
  beltObj.addComponent<BoxCollider2D>().setSize({20, 1});
  Rigidbody2D& belt = beltObj.addComponent<Rigidbody2D>();
  belt.setBodyType(BodyType2D::Kinematic);
  Rigidbody2D& crate = dynamicBox("crate", {0, 1});
  // Lets the crate settle on the belt first, so the distance measured below comes from friction
  // alone.
  steps(20);
  float x0 = crate.position().x;
  Vec2 v{2 * kStep, 0};
  for (int i = 0; i < 50; ++i) {
    // Stepping back by v and moving forward by v gives the belt a speed of v / kStep = 2 units a
    // second for that step, while it ends where it began. The crate could travel about 2 units in
    // fifty steps, and more than 1 is asked for, which leaves room for slip.
    belt.setPosition(Vec2{0, 0} - v);
    belt.moveTo({0, 0});
    steps(1);
  }
  EXPECT_NEAR(belt.position().x, 0, 1e-4f);
  // The speed from moveTo lasts for its own step only.
  EXPECT_EQ(belt.velocity(), Vec2{});
  EXPECT_GT(crate.position().x - x0, 1.0f);
}

TEST_F(Bodies, FrozenAxesStayPut) {
  Rigidbody2D& body = dynamicBox("cylinder", {2, 0});
  body.setConstraints(rigidbodyConstraints2D::freezePositionX | rigidbodyConstraints2D::freezeRotation);
  body.setVelocity({5, 0});
  body.addTorque(10);
  steps(20);
  // Exact comparison: a frozen axis may not drift at all, despite the sideways velocity and the
  // torque.
  EXPECT_EQ(body.position().x, 2);
  EXPECT_LT(body.position().y, -0.5f);
  EXPECT_EQ(body.rotation(), 0);
}

TEST_F(Bodies, BodyAddedLaterTakesOverTheColliders) {
  SceneObject& tile = object("tile", {0, 0});
  tile.addComponent<BoxCollider2D>();
  SceneObject& part = object("part", {0, 0}, &tile);
  part.transform().setLocalPosition(Vec3(1, 0, 0));
  auto& partBox = part.addComponent<BoxCollider2D>();
  steps(5);
  EXPECT_EQ(tile.transform().position().y, 0);  // static so far
  Rigidbody2D& body = tile.addComponent<Rigidbody2D>();
  body.setMass(3);
  // The child's collider joins the body on its parent as soon as that body exists.
  EXPECT_EQ(partBox.attachedRigidbody(), &body);
  steps(5);
  EXPECT_LT(tile.transform().position().y, 0);
  EXPECT_NEAR(part.transform().position().y, tile.transform().position().y, 1e-5f);
  EXPECT_NEAR(body.box2dBody()->GetMass(), 3, 1e-5f);
  // Two equal boxes at x = 0 and x = 1 balance at 0.5, which shows that the child's box counts
  // towards the body.
  EXPECT_NEAR(body.worldCenterOfMass().x, 0.5f, 1e-4f);
  // Without the body both colliders are static again where they are. The body reference is dead
  // from here on, so the checks use the tile's transform.
  world.destroyImmediate(*tile.getComponent<Rigidbody2D>());
  EXPECT_EQ(partBox.attachedRigidbody(), nullptr);
  float y = tile.transform().position().y;
  steps(5);
  EXPECT_EQ(tile.transform().position().y, y);
  EXPECT_NE(physics2D::overlapPoint(world, {1, y}), nullptr);
}

// The same scene built twice gives the same positions to the last bit.
std::vector<float> runPile(uint32_t seed) {
  World w;
  auto& phys = w.getOrAddSystem<PhysicsWorld2D>();
  // Seeded before the first draw. The position and torque draws below come in a fixed order, so
  // the seed alone decides the scene.
  w.random().reseed(int32_t(seed));
  SceneObject& floor = w.createObject("floor");
  floor.addComponent<CompositeCollider2D>();
  for (int i = 0; i < 12; ++i) {
    SceneObject& t = w.createObject("t", &floor);
    t.transform().setLocalPosition(Vec3(float(i) - 6, float(i % 3) * 0.5f, 0));
    t.addComponent<BoxCollider2D>().setUsedByComposite(true);
  }
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 15; ++i) {
    SceneObject& o = w.createObject("b");
    o.transform().setPosition(Vec3(w.random().rangeFloat(-4, 4), 2 + float(i) * 0.7f, 0));
    if (i % 2) o.addComponent<CircleCollider2D>().setRadius(0.3f);
    else o.addComponent<BoxCollider2D>().setSize({0.6f, 0.4f});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.addTorque(w.random().rangeFloat(-5, 5));
    bodies.push_back(&rb);
  }
  // Steps the physics directly with a fixed length, so no frame timing can enter the result.
  for (int s = 0; s < 150; ++s) phys.step(kStep);
  std::vector<float> out;
  for (Rigidbody2D* rb : bodies) {
    Vec3 p = rb->transform().position();
    out.insert(out.end(), {p.x, p.y, rb->rotation()});
  }
  return out;
}

TEST(Determinism, TwoRunsGiveBitIdenticalPositions) {
  std::vector<float> a = runPile(7), b = runPile(7);
  ASSERT_EQ(a.size(), b.size());
  // Compares bytes, which is stricter than comparing floats: 0 and -0 would count as different.
  // The size check before it keeps the read inside both arrays.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_NE(runPile(8), a);  // the pile really depends on the scene
}

}  // namespace
}  // namespace spire::test

namespace spire::test {
namespace {

// A box that fell asleep on a platform wakes and falls when the platform is moved away, whether
// the platform has a static body of its own or sits on the shared one.
TEST_F(Bodies, SleepingBodiesWakeWhenTheirSupportMoves) {
  for (bool ownBody : {true, false}) {
    SCOPED_TRACE(ownBody ? "static body" : "shared body");
    World w;
    auto& phys = w.getOrAddSystem<PhysicsWorld2D>();
    SceneObject& platform = w.createObject("platform");
    platform.addComponent<BoxCollider2D>().setSize({4, 1});
    if (ownBody) platform.addComponent<Rigidbody2D>().setBodyType(BodyType2D::Static);
    SceneObject& crate = w.createObject("crate");
    crate.transform().setPosition(Vec3(0, 1, 0));
    crate.addComponent<BoxCollider2D>();
    auto& rb = crate.addComponent<Rigidbody2D>();
    for (int i = 0; i < 100; ++i) phys.step(kStep);
    // The crate must really be asleep here, otherwise the fall below would prove nothing about
    // waking.
    ASSERT_FALSE(rb.isAwake());
    platform.transform().setPosition(Vec3(0, -3, 0));
    for (int i = 0; i < 50; ++i) phys.step(kStep);
    // The platform's top is at -3 + 0.5 = -2.5 and the crate's half height is 0.5, so it comes to
    // rest at -2. A fall of 3 units takes about 0.8 s, less than the fifty steps given.
    EXPECT_NEAR(crate.transform().position().y, -2, 0.05f);
  }
}

}  // namespace
}  // namespace spire::test
