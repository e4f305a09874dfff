/*
 * Checks which colliders the physics queries report, and when a change to a layer, collider or
 * object reaches them. Scenes are built with the fixture helpers, advanced with steps(), and
 * questioned through physics2D or the physics world. Two timing rules run through the tests:
 * layer, enabled and active changes count at the very next query, while a transform change waits
 * for the next step. Lists of hits come back in creation order, and the single-result form gives
 * the first of that list. The later tests compare circle queries that keep their candidates in a
 * QueryCache with fresh ones, and follow shapes through mirroring.
 */
#include <array>
#include <functional>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"

namespace spire::test {
namespace {

using Queries = PhysicsTest;

// Layers run from 0 to 31, and numbers outside that range must stay harmless: 40 has an empty
// name, -1 is in no mask, and ofLayer(32) must not wrap round to layer 0. An unknown name looks up
// as -1 and adds no bit to a mask, so the three names below give 512 + 1 = 513.
TEST(Layers, NamesAndMasks) {
  LayerMask::setLayerName(9, "flipWall");
  EXPECT_EQ(LayerMask::nameToLayer("flipWall"), 9);
  EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::nameToLayer("nothing"), -1);
  EXPECT_EQ(LayerMask::layerToName(9), "flipWall");
  EXPECT_EQ(LayerMask::layerToName(40), "");
  EXPECT_EQ(LayerMask::getMask({"flipWall", "nothing", "Default"}).value, (1u << 9) | 1u);
  LayerMask m = LayerMask::ofLayer(12) | LayerMask::ofLayer(31);
  EXPECT_TRUE(m.contains(12));
  EXPECT_TRUE(m.contains(31));
  EXPECT_FALSE(m.contains(13));
  EXPECT_FALSE(m.contains(-1));
  EXPECT_FALSE(LayerMask::ofLayer(32).contains(0));
  // The name was set through a static call that belongs to no world, so no fixture teardown would
  // take it back.
  LayerMask::setLayerName(9, "");
}

// A box dropped onto a floor rests on it exactly when the matrix lets their layers collide;
// layers above 15 matter because Box2D's own filter bits stop there.
TEST_F(Queries, CollisionMatrixDecidesWhatCollides) {
  struct Case { int boxLayer, floorLayer; bool collide; };
  // The pair 20/31 differs from the blocked 20/30 by one layer, so it shows that high layers are
  // told apart and not lumped together. The pair 12/12 switches a layer off against itself.
  const Case cases[] = {{0, 0, true}, {13, 4, false}, {20, 30, false}, {20, 31, true}, {12, 12, false}};
  for (const Case& c : cases) {
    // A fresh world per case keeps the matrix and the fallen boxes of one case out of the next.
    // The fixture's own world is not used, which is why this one is stepped directly.
    World w;
    auto& phys = w.getOrAddSystem<PhysicsWorld2D>();
    phys.setLayerCollision(13, 4, false);
    phys.setLayerCollision(20, 30, false);
    phys.setLayerCollision(12, 12, false);
    SceneObject& floor = w.createObject("floor");
    floor.setLayer(c.floorLayer);
    floor.addComponent<BoxCollider2D>().setSize({10, 1});
    SceneObject& box = w.createObject("box");
    box.transform().setPosition(Vec3(0, 2, 0));
    box.setLayer(c.boxLayer);
    box.addComponent<BoxCollider2D>();
    box.addComponent<Rigidbody2D>();
    for (int i = 0; i < 100; ++i) phys.step(kStep);
    float y = box.transform().position().y;
    // The floor's top is at 0.5 and the box's half height is 0.5, so a resting box has its centre
    // at 1. One that passes through must have fallen below -2 by now.
    if (c.collide) EXPECT_NEAR(y, 1.0f, 0.05f) << c.boxLayer << "/" << c.floorLayer;
    else EXPECT_LT(y, -2.0f) << c.boxLayer << "/" << c.floorLayer;
  }
}

// The body changes layer in mid-air, from one the floor ignores to one it collides with. It must
// then land with its centre at 1, and mask queries must find it under layer 12 and no longer under
// 13.
TEST_F(Queries, LayerChangesAreReadWhenTheyHappen) {
  physics.setLayerCollision(13, 0, false);
  staticBox("floor", {0, 0}, {10, 1});
  Rigidbody2D& body = dynamicBox("player", {0, 2});
  body.object().setLayer(13);
  steps(10);  // falling freely towards the floor it cannot touch
  body.object().setLayer(12);
  steps(60);
  EXPECT_NEAR(body.position().y, 1.0f, 0.05f);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 1}, LayerMask::ofLayer(13)), nullptr);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 1}, LayerMask::ofLayer(12)), body.object().getComponent<Collider2D>());
}

// The circle of radius 1.2 reaches all three boxes, since the outer ones begin 0.5 from its
// centre. Inverting the mask of layer 5 drops b alone. The trigger a is reported until the world
// setting is turned off, and then even a box query placed right on it comes back empty.
TEST_F(Queries, ResultsInCreationOrderFilteredByMaskAndTriggers) {
  // Created right to left so that position and creation order disagree.
  BoxCollider2D& c = staticBox("c", {1, 0}, {1, 1});
  BoxCollider2D& b = staticBox("b", {0, 0}, {1, 1});
  BoxCollider2D& a = staticBox("a", {-1, 0}, {1, 1});
  b.object().setLayer(5);
  a.setIsTrigger(true);
  auto all = physics2D::overlapCircleAll(world, {0, 0}, 1.2f);
  EXPECT_EQ(all, (std::vector<Collider2D*>{&c, &b, &a}));
  EXPECT_EQ(physics2D::overlapCircle(world, {0, 0}, 1.2f), &c);
  EXPECT_EQ(physics2D::overlapCircleAll(world, {0, 0}, 1.2f, ~LayerMask::ofLayer(5)),
            (std::vector<Collider2D*>{&c, &a}));
  physics.setQueriesHitTriggers(false);
  EXPECT_EQ(physics2D::overlapCircleAll(world, {0, 0}, 1.2f), (std::vector<Collider2D*>{&c, &b}));
  EXPECT_EQ(physics2D::overlapBoxAll(world, {-1, 0}, {0.5f, 0.5f}, 45), std::vector<Collider2D*>{});
}

// A character standing in a tile: its own body and feet (on the ground layer too), a trigger, and
// a composite tile whose area covers the query centre without any outline nearby.
TEST_F(Queries, FilterByLayersTriggersAndAnIgnoredObject) {
  // Three 4 by 4 parts at x = -4, 0 and 4 merge into an area from -6 to 6 across and -2 to 2 high.
  // The nearest outline is 2 away from the origin, far beyond the 0.25 radius asked below.
  SceneObject& tile = object("tile", {0, 0});
  tile.addComponent<CompositeCollider2D>();
  for (int i = 0; i < 3; ++i) {
    SceneObject& part = object("part", {float(i) * 4 - 4, 0}, &tile);
    part.addComponent<BoxCollider2D>().setSize({4, 4});
    part.getComponent<BoxCollider2D>()->setUsedByComposite(true);
  }
  SceneObject& player = object("player", {0, 0});
  player.addComponent<CircleCollider2D>().setRadius(0.3f);
  Rigidbody2D& rb = player.addComponent<Rigidbody2D>();
  rb.setGravityScale(0);
  staticBox("feet", {0, -0.2f}, {0.4f, 0.2f}, &player);
  BoxCollider2D& zone = staticBox("zone", {0, 0}, {1, 1});
  zone.setIsTrigger(true);
  zone.object().setLayer(7);
  Collider2D* tileC = tile.getComponent<CompositeCollider2D>();
  Collider2D* body = player.getComponent<CircleCollider2D>();
  Collider2D* feet = player.findChild("feet")->getComponent<BoxCollider2D>();

  using T = QueryFilter::Triggers;
  // The wanted colliders are listed in creation order, because the results are compared as
  // sequences. Ignoring an object also leaves out the colliders of its children, but ignoring a
  // child does not reach up to its parent.
  struct Case {
    const char* what;
    QueryFilter filter;
    std::vector<Collider2D*> want;
  };
  const Case cases[] = {
      {"everything", {}, {tileC, body, feet, &zone}},
      {"own colliders left out", {LayerMask::all(), T::AsWorld, &player}, {tileC, &zone}},
      {"ignoring a child leaves the parent in", {LayerMask::all(), T::AsWorld, &feet->object()}, {tileC, body, &zone}},
      {"no triggers", {LayerMask::all(), T::Ignore, &player}, {tileC}},
      {"only layer 7", {LayerMask::ofLayer(7), T::Hit, nullptr}, {&zone}},
      {"layer 7 without triggers", {LayerMask::ofLayer(7), T::Ignore, nullptr}, {}},
  };
  for (bool worldHitsTriggers : {true, false}) {
    physics.setQueriesHitTriggers(worldHitsTriggers);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (worldHitsTriggers ? "" : ", world ignores triggers"));
      std::vector<Collider2D*> want = c.want;
      // The world setting decides for AsWorld filters alone. A filter that says Hit, as in "only
      // layer 7", still expects the zone when the world ignores triggers.
      if (!worldHitsTriggers && c.filter.triggers == T::AsWorld) std::erase(want, &zone);
      std::array<Collider2D*, 8> buffer{};
      const size_t n = physics2D::overlapCircleAll(world, {0, 0}, 0.25f, c.filter, buffer);
      // The returned count is the number of matches, which can be larger than the buffer, so it is
      // clamped before it is used as an end position.
      EXPECT_EQ(std::vector<Collider2D*>(buffer.begin(), buffer.begin() + std::min(n, buffer.size())), want);
      EXPECT_EQ(physics2D::overlapCircle(world, {0, 0}, 0.25f, c.filter), want.empty() ? nullptr : want.front());
      std::vector<Collider2D*> visited;
      // This point lies in the feet (y from -0.3 to -0.1), and also in the body circle, the zone
      // and the tile, so the same list is expected as for the circle. Returning true asks for the
      // next hit.
      physics2D::overlapPointEach(world, {0, -0.2f}, c.filter, [&](Collider2D& hit) {
        visited.push_back(&hit);
        return true;
      });
      EXPECT_EQ(visited, want) << "a point inside the feet sees the same";
    }
  }
  // A short buffer still counts every match; a visitor can stop early.
  physics.setQueriesHitTriggers(true);
  // Four colliders match but two fit: the count is still 4, and the buffer holds the first two in
  // creation order, the tile and then the body.
  std::array<Collider2D*, 2> two{};
  EXPECT_EQ(physics2D::overlapCircleAll(world, {0, 0}, 0.25f, QueryFilter{}, two), 4u);
  EXPECT_EQ(two[1], body);
  int calls = 0;
  // The visitor returns true on its first call and false on its second, so the walk ends after two
  // of the four matches.
  physics2D::overlapCircleEach(world, {0, 0}, 0.25f, QueryFilter{}, [&](Collider2D&) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(physics2D::raycast(world, {0, 0}, {1, 0}, 10, QueryFilter{LayerMask::ofLayer(3)}).collider);
}

// Hiding and showing must work without a step in between, and also when a step runs while the
// objects are hidden. Gravity is off for the ball so that it is still at x = 3 after that step.
TEST_F(Queries, InactiveObjectsAndDisabledCollidersAreInvisible) {
  BoxCollider2D& box = staticBox("box", {0, 0}, {1, 1});
  Rigidbody2D& body = dynamicCircle("ball", {3, 0});
  body.setGravityScale(0);
  ASSERT_EQ(physics2D::overlapPoint(world, {0, 0}), &box);
  ASSERT_NE(physics2D::overlapPoint(world, {3, 0}), nullptr);

  box.object().setActive(false);
  body.object().setActive(false);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), nullptr);
  EXPECT_EQ(physics2D::overlapPoint(world, {3, 0}), nullptr);
  EXPECT_FALSE(box.overlapPoint({0, 0}));
  steps(1);
  box.object().setActive(true);
  body.object().setActive(true);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), &box);
  EXPECT_NE(physics2D::overlapPoint(world, {3, 0}), nullptr);

  box.setEnabled(false);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), nullptr);
  box.setEnabled(true);
  // Switching off simulation hides the body's collider while its object stays active; the static
  // box, enabled again, is unaffected.
  body.setSimulated(false);
  EXPECT_EQ(physics2D::overlapPoint(world, {3, 0}), nullptr);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), &box);
}

TEST_F(Queries, ShapesOverlapExactly) {
  staticBox("box", {0, 0}, {2, 2});
  SceneObject& turned = object("turned", {5, 0});
  // Turned by 45 degrees, the square becomes a diamond whose corners reach 1.414 from its centre.
  // The point 1.5 above the centre is then 0.086 from the top corner, within the 0.1 radius.
  turned.transform().setEulerAngles(Vec3(0, 0, 45));
  turned.addComponent<BoxCollider2D>().setSize({2, 2});
  SceneObject& round = object("round", {0, 5});
  round.addComponent<CircleCollider2D>().setRadius(1);
  struct Case { Vec2 c; float r; const char* hit; };
  // Hits and misses sit close to the real surface, so a test against bounding boxes would fail.
  // The last case lies inside the round collider's bounding box, yet its centre is 1.27 from the
  // circle's centre, more than 1 + 0.2.
  const Case cases[] = {
      {{1.25f, 0}, 0.3f, "box"},      {{1.35f, 0}, 0.3f, nullptr},
      {{1.2f, 1.2f}, 0.3f, "box"},    {{1.4f, 1.4f}, 0.5f, nullptr},  // corner: circle misses by 0.07
      {{5, 1.5f}, 0.1f, "turned"},    {{6.1f, 1.1f}, 0.1f, nullptr},  // rotated diamond
      {{0, 6.2f}, 0.25f, "round"},    {{0.9f, 5.9f}, 0.2f, nullptr},
  };
  for (const Case& c : cases) {
    Collider2D* hit = physics2D::overlapCircle(world, c.c, c.r);
    if (c.hit) {
      ASSERT_NE(hit, nullptr) << c.c.x << "," << c.c.y;
      EXPECT_EQ(hit->object().name(), c.hit);
    } else {
      EXPECT_EQ(hit, nullptr) << c.c.x << "," << c.c.y;
    }
  }
}

// The near box begins at 3 - 0.5 = 2.5, so a ray limited to length 2 finds nothing. A ray that
// starts inside a collider reports that collider at distance 0, although the near box lies further
// along its path.
TEST_F(Queries, RaycastFindsTheNearestSurface) {
  staticBox("near", {3, 0}, {1, 1});
  staticBox("far", {6, 0}, {1, 1});
  RaycastHit2D hit = physics2D::raycast(world, {0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->object().name(), "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_FALSE(physics2D::raycast(world, {0, 0}, {1, 0}, 2.0f));
  EXPECT_FALSE(physics2D::raycast(world, {0, 0}, {0, 1}));
  RaycastHit2D inside = physics2D::raycast(world, {6, 0}, {-1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->object().name(), "far");
  EXPECT_EQ(inside.distance, 0);
}

TEST_F(Queries, MovedStaticColliderMovesAtTheNextStep) {
  BoxCollider2D& box = staticBox("box", {0, 0}, {1, 1});
  box.transform().setPosition(Vec3(4, 0, 0));
  // The transform has moved already, but the query still answers from the position of the last
  // step.
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), &box);
  steps(1);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), nullptr);
  EXPECT_EQ(physics2D::overlapPoint(world, {4, 0}), &box);
  EXPECT_NEAR(box.bounds().center.x, 4, 1e-5f);
}


// A creature's kept sensing gives the answers of a fresh query through every kind of change the
// ground can go through; each case changes the answer, so a kept list that missed the change
// would be caught answering the old one.
TEST_F(Queries, KeptCircleQueriesSeeEveryChangeAsAFreshOne) {
  struct Case {
    const char* name;
    bool groundFirst;  // a box stands under the circles at the start
    std::function<void(SceneObject* ground, Vec2 at)> change;
  };
  const std::vector<Case> cases = {
      {"box made under them", false, [&](SceneObject*, Vec2 at) { staticBox("new", at, {2, 1}); }},
      {"ground destroyed", true, [&](SceneObject* g, Vec2) { world.destroyImmediate(*g); }},
      {"ground's collider switched off", true, [&](SceneObject* g, Vec2) { g->getComponent<Collider2D>()->setEnabled(false); }},
      {"ground's object made inactive", true, [&](SceneObject* g, Vec2) { g->setActive(false); }},
      {"ground moved by its transform", true,
       [&](SceneObject* g, Vec2 at) { g->transform().setPosition(Vec3(at.x + 9, at.y, 0)); }},
      {"ground put on a layer not asked", true, [&](SceneObject* g, Vec2) { g->setLayer(5); }},
      {"ground turned trigger", true, [&](SceneObject* g, Vec2) { g->getComponent<Collider2D>()->setIsTrigger(true); }},
      {"kinematic platform slides in", false,
       [&](SceneObject*, Vec2 at) {
         // The platform's front edge starts 3 to the left of the middle circle's centre and must
         // travel 2.8 to touch it, which takes 0.56 seconds at speed 5. The kept list is therefore
         // filled well before the platform arrives.
         Rigidbody2D& rb = dynamicBox("platform", {at.x - 4, at.y}, {2, 1});
         rb.setBodyType(BodyType2D::Kinematic);
         rb.setVelocity({5, 0});
       }},
      {"body falls in", false, [&](SceneObject*, Vec2 at) { dynamicBox("faller", {at.x, at.y + 3}, {1, 1}); }},
  };
  QueryFilter f;
  f.layers = LayerMask::ofLayer(0);
  f.triggers = QueryFilter::Triggers::Ignore;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Cases share one world and leave their objects behind, so they are spaced 50 apart to keep
    // out of each other's circles.
    const Vec2 at{float(i) * 50, 0};
    SceneObject* ground = c.groundFirst ? &staticBox("ground", at, {2, 1}).object() : nullptr;
    steps(1);
    const std::array<Vec2, 3> centers = {Vec2{at.x - 0.6f, at.y}, Vec2{at.x, at.y + 0.4f}, Vec2{at.x + 0.6f, at.y}};
    QueryCache kept;
    std::array<bool, 3> hitKept{}, hitFresh{};
    // This first call fills the cache before the change is made; without it there would be no old
    // answer to hold on to.
    physics.overlapCircles(centers, 0.2f, f, hitKept, kept);
    const bool before = hitKept[1];
    EXPECT_EQ(before, c.groundFirst);
    c.change(ground, at);
    bool changed = false;
    for (int s = 0; s < 60; ++s) {
      // The query comes before the step, so the first round checks the change with no step since.
      // Moves and falling or sliding bodies show up in later rounds. The second call passes no
      // cache and serves as the reference.
      physics.overlapCircles(centers, 0.2f, f, hitKept, kept);
      physics.overlapCircles(centers, 0.2f, f, hitFresh);
      ASSERT_EQ(hitKept, hitFresh) << "step " << s;
      changed = changed || hitKept[1] != before;
      steps(1);
    }
    EXPECT_TRUE(changed);
  }
  // Where nothing changes it walks the broadphase once (on a layer of its own: the bodies above
  // still move on layer 0).
  staticBox("quiet ground", {-50, 0}, {2, 1}).object().setLayer(6);
  f.layers = LayerMask::ofLayer(6);
  steps(1);
  QueryCache kept;
  std::array<bool, 1> hit{};
  const std::array<Vec2, 1> feet = {Vec2{-50, 0.5f}};
  for (int s = 0; s < 10; ++s) {
    physics.overlapCircles(feet, 0.2f, f, hit, kept);
    EXPECT_TRUE(hit[0]);
    steps(1);
  }
  // Of the ten calls the first gathers and the other nine reuse, so neither the steps in between
  // nor bodies moving on another layer may cause a new walk.
  EXPECT_EQ(kept.gathered, 1u);
  EXPECT_EQ(kept.reused, 9u);
}

// A walking creature (a kinematic body) turns round by mirroring its object. Shapes that land on
// themselves may be kept as they are; shapes off the centre move to the mirrored side, where
// queries must find them.
TEST_F(Queries, MirroredBodiesKeepOrMoveTheirShapes) {
  struct Case {
    const char* name;
    bool box;
    Vec2 offset;
  };
  const std::vector<Case> cases = {
      {"centred circle", false, {0, 0}}, {"circle ahead", false, {0.6f, 0}},
      {"box under the centre", true, {0, -0.4f}}, {"box ahead", true, {0.6f, -0.4f}}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const Vec2 at{float(i) * 20, 40};
    SceneObject& o = object(c.name, at);
    Collider2D* shape = nullptr;
    if (c.box) {
      auto& b = o.addComponent<BoxCollider2D>();
      b.setSize({0.5f, 0.3f});
      b.setOffset(c.offset);
      shape = &b;
    } else {
      auto& r = o.addComponent<CircleCollider2D>();
      r.setRadius(0.2f);
      r.setOffset(c.offset);
      shape = &r;
    }
    o.addComponent<Rigidbody2D>().setBodyType(BodyType2D::Kinematic);
    steps(1);
    // For an offset of 0.6 the two points are 1.2 apart, wider than either shape, so a shape can
    // cover one of them at a time.
    const Vec2 ahead = at + c.offset, behind = at + Vec2{-c.offset.x, c.offset.y};
    EXPECT_EQ(physics2D::overlapPoint(world, ahead), shape);
    for (int turn = 0; turn < 3; ++turn) {
      Vec3 s = o.transform().localScale();
      s.x = -s.x;
      o.transform().setLocalScale(s);
      steps(1);
      // The scale flips on every turn: turns 0 and 2 leave the object mirrored, and turn 1 brings
      // it back.
      const bool mirrored = turn % 2 == 0;
      EXPECT_EQ(physics2D::overlapPoint(world, mirrored ? behind : ahead), shape) << "turn " << turn;
      // With no sideways offset both points are the same, and the shape is rightly found there, so
      // the opposite side can be expected empty only for shapes off the centre.
      if (c.offset.x != 0)
        EXPECT_EQ(physics2D::overlapPoint(world, mirrored ? ahead : behind), nullptr) << "turn " << turn;
    }
  }
}

}  // namespace
}  // namespace spire::test
