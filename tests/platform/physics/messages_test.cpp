/*
 * Builds small 2D scenes, advances them by fixed steps and checks which trigger and contact
 * messages reach which objects, how often and in what order. Most tests attach MessageLog
 * components through listen(), so several receivers append to one shared list that is read by
 * count() or compared whole. The fixture's world serves most cases, while the tests that loop over
 * floor kinds build a fresh World for each. Some tests also use queries and collider counts to see
 * that the physics state agrees with the messages.
 */
#include <algorithm>

#include "physics_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"

namespace spire::test {
namespace {

class Messages : public PhysicsTest {
 protected:
  std::vector<std::string> lines;
  // All logs write through a pointer to the same list, so messages to different receivers appear
  // in delivery order. With contacts left null only the text line is kept.
  MessageLog& listen(SceneObject& o, const std::string& id, std::vector<Collision2D>* contacts = nullptr) {
    auto& l = o.addComponent<MessageLog>();
    l.lines = &lines;
    l.id = id;
    l.contacts = contacts;
    return l;
  }
  // Compares whole strings, so id, kind and other name must all match; a line never logged gives
  // 0.
  size_t count(const std::string& line) const { return size_t(std::count(lines.begin(), lines.end(), line)); }
};

// The normal handed to each side points from the other collider toward the receiver, for plain
// and composite floors alike.
TEST_F(Messages, ContactNormalPointsAwayFromTheOtherSide) {
  for (bool composite : {false, true}) {
    SCOPED_TRACE(composite ? "composite floor" : "box floor");
    World w;
    auto& phys = w.getOrAddSystem<PhysicsWorld2D>();
    SceneObject& floor = w.createObject("floor");
    if (composite) {
      floor.addComponent<CompositeCollider2D>();
      for (int i = 0; i < 3; ++i) {
        SceneObject& tile = w.createObject("tile", &floor);
        // Unit tiles centred at x = -1, 0 and 1 cover -1.5 to 1.5, the same 3 by 1 area as the
        // single box in the other branch.
        tile.transform().setLocalPosition(Vec3(float(i) - 1, 0, 0));
        tile.addComponent<BoxCollider2D>().setUsedByComposite(true);
      }
    } else {
      floor.addComponent<BoxCollider2D>().setSize({3, 1});
    }
    SceneObject& ball = w.createObject("ball");
    ball.transform().setPosition(Vec3(0.2f, 2, 0));
    ball.addComponent<CircleCollider2D>().setRadius(0.25f);
    ball.addComponent<Rigidbody2D>();
    std::vector<Collision2D> ballHits, floorHits;
    auto& bl = ball.addComponent<MessageLog>();
    // The log's lines pointer stays null here, so only the Collision2D records are collected.
    bl.contacts = &ballHits;
    auto& fl = floor.addComponent<MessageLog>();
    fl.contacts = &floorHits;
    // 60 steps are 1.2 simulated seconds, for a fall from y = 2 to rest at 0.75, where the 0.25
    // radius meets the floor's top at 0.5.
    for (int i = 0; i < 60; ++i) phys.step(kStep);
    ASSERT_EQ(ballHits.size(), 1u);
    ASSERT_EQ(floorHits.size(), 1u);
    ASSERT_GE(ballHits[0].contactCount(), 1);
    ASSERT_GE(floorHits[0].contactCount(), 1);
    EXPECT_NEAR(ballHits[0].getContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(floorHits[0].getContact(0).normal.y, -1, 1e-4f);
    EXPECT_NEAR(ballHits[0].getContact(0).point.y, 0.5f, 0.05f);
    EXPECT_EQ(ballHits[0].object().name(), "floor");
    // In a receiver's record, collider is the other side and otherCollider is the receiver's own.
    EXPECT_EQ(&ballHits[0].otherCollider->object(), &ball);
    // The rigidbody field also describes the other side: the floor has no body, so the ball sees
    // null, while the floor sees the ball's body.
    EXPECT_EQ(ballHits[0].rigidbody, nullptr);
    EXPECT_EQ(floorHits[0].rigidbody, ball.getComponent<Rigidbody2D>());
  }
}

// Turning negates the x scale, which rebuilds the body's shapes; resizing rebuilds them too. While
// the pair keeps touching neither is news, for a floor box, a composite floor and a trigger.
TEST_F(Messages, RebuildingShapesOfATouchingPairReportsNothingNew) {
  enum Floor { Box, Composite, Trigger };
  for (Floor kind : {Box, Composite, Trigger}) {
    SCOPED_TRACE(kind);
    // The list outlives each World. Box and Composite expect the same begin line, so without
    // clearing, the second round would count 2.
    lines.clear();
    World w;
    auto& phys = w.getOrAddSystem<PhysicsWorld2D>();
    SceneObject& floor = w.createObject("floor");
    floor.transform().setPosition(Vec3(0, -0.5f, 0));
    if (kind == Composite) {
      floor.addComponent<CompositeCollider2D>();
      for (int i = 0; i < 3; ++i) {
        SceneObject& tile = w.createObject("tile", &floor);
        tile.transform().setLocalPosition(Vec3(float(i) - 1, 0, 0));
        tile.addComponent<BoxCollider2D>().setUsedByComposite(true);
      }
    } else {
      floor.addComponent<BoxCollider2D>().setSize({6, 1});
      floor.getComponent<BoxCollider2D>()->setIsTrigger(kind == Trigger);
    }
    SceneObject& body = w.createObject("body");
    // The feet are 0.9 high: a centre at 0.45 puts their bottom on the floor's top at 0, and -0.3
    // puts it at -0.75, inside the trigger.
    body.transform().setPosition(Vec3(0.1f, kind == Trigger ? -0.3f : 0.45f, 0));
    BoxCollider2D& feet = body.addComponent<BoxCollider2D>();
    feet.setSize({0.8f, 0.9f});
    feet.setOffset({0.1f, 0});  // off centre, so a turn really moves the shape
    Rigidbody2D& rb = body.addComponent<Rigidbody2D>();
    // A trigger holds nothing up, so gravity would pull the body out of it and cause a genuine
    // exit.
    if (kind == Trigger) rb.setGravityScale(0);
    listen(body, "body");
    for (int i = 0; i < 30; ++i) phys.step(kStep);
    const std::string begin = kind == Trigger ? "body.enter:floor" : "body.contact:floor";
    ASSERT_EQ(count(begin), 1u);
    for (int turn = 0; turn < 3; ++turn) {
      Vec3 s = body.transform().localScale();
      body.transform().setLocalScale(Vec3(-s.x, s.y, s.z));
      for (int i = 0; i < 5; ++i) phys.step(kStep);
    }
    feet.setSize({0.7f, 0.9f});
    phys.step(kStep);
    phys.flush();
    phys.step(kStep);
    EXPECT_EQ(count(begin), 1u) << "turning three times and resizing once";
    // A rebuild that dropped and remade the pair would show up as an end or exit here, and as a
    // second begin above.
    EXPECT_EQ(count("body.end:floor") + count("body.exit:floor"), 0u);
    // Lifted clear of the floor, the pair ends once.
    rb.setGravityScale(0);
    // Gravity is already off, so the body stays up here and cannot fall back and begin a second
    // contact.
    body.transform().setPosition(Vec3(0, 5, 0));
    rb.setVelocity({0, 0});
    for (int i = 0; i < 3; ++i) phys.step(kStep);
    EXPECT_EQ(count(kind == Trigger ? "body.exit:floor" : "body.end:floor"), 1u);
    EXPECT_EQ(count(begin), 1u);
  }
}

// Each object's listeners are kept between messages; adding or removing one is seen at the next.
TEST_F(Messages, ListenersAddedOrRemovedLaterHearTheNextMessage) {
  physics.setGravity({0, 0});
  Rigidbody2D& ball = dynamicCircle("ball", {0, 0}, 0.5f);
  staticBox("zone", {0, 0}, {2, 2}).setIsTrigger(true);
  // The offset puts these boxes at y 4.5 to 5.5, away from the zone, which reaches only to y = 1,
  // so they add no messages of their own.
  for (int i = 0; i < 50; ++i) ball.object().addComponent<BoxCollider2D>().setOffset({0, 5});  // not listeners
  MessageLog& first = listen(ball.object(), "first");
  steps(1);
  listen(ball.object(), "late");
  steps(1);
  world.destroyImmediate(first);
  steps(1);
  // Step 1 gives first its enter. The late listener joins an existing overlap, so step 2 gives it
  // a stay and no enter. In step 3 only late is left.
  EXPECT_EQ(lines, (std::vector<std::string>{"first.enter:zone", "first.stay:zone", "late.stay:zone", "late.stay:zone"}));
}

TEST_F(Messages, PassingThroughATriggerEntersAndExitsOnce) {
  physics.setGravity({0, 0});
  SceneObject& zone = object("zone", {0, 0});
  zone.addComponent<BoxCollider2D>().setIsTrigger(true);
  listen(zone, "zone");
  Rigidbody2D& ball = dynamicCircle("ball", {-3, 0}, 0.25f);
  listen(ball.object(), "ball");
  ball.setVelocity({10, 0});
  // 60 steps carry the ball 12 units, from x = -3 to 9. It overlaps the zone roughly between x =
  // -0.75 and 0.75, so enter and exit both fall well inside the run.
  steps(60);
  EXPECT_EQ(count("zone.enter:ball"), 1u);
  EXPECT_EQ(count("ball.enter:zone"), 1u);
  EXPECT_EQ(count("zone.exit:ball"), 1u);
  EXPECT_EQ(count("ball.exit:zone"), 1u);
  EXPECT_GE(count("zone.stay:ball"), 3u);  // 1.5 units at 0.2 per step
  EXPECT_EQ(lines.front(), "zone.enter:ball");  // the collider that entered the world first hears first
  EXPECT_EQ(lines.back(), "ball.exit:zone");
  EXPECT_NEAR(ball.velocity().x, 10, 1e-4f);  // triggers do not push
}

TEST_F(Messages, DisabledComponentsHearInactiveObjectsDoNot) {
  physics.setGravity({0, 0});
  SceneObject& zone = object("zone", {0, 0});
  zone.addComponent<BoxCollider2D>().setIsTrigger(true);
  listen(zone, "zone").setEnabled(false);
  Rigidbody2D& ball = dynamicCircle("ball", {0, 0}, 0.25f);
  steps(1);
  EXPECT_EQ(count("zone.enter:ball"), 1u);
  // The listener sits on the deactivated object itself, so it gets no exit for the overlap that
  // this breaks.
  zone.setActive(false);
  steps(2);
  EXPECT_EQ(count("zone.exit:ball"), 0u);
  // Back in the world: a fresh enter.
  zone.setActive(true);
  steps(1);
  // The count runs over the whole test: one enter from before the deactivation and one from after
  // it.
  EXPECT_EQ(count("zone.enter:ball"), 2u);
  (void)ball;
}

TEST_F(Messages, DisablingAColliderEndsItsTriggerContact) {
  physics.setGravity({0, 0});
  SceneObject& zone = object("zone", {0, 0});
  auto& box = zone.addComponent<BoxCollider2D>();
  box.setIsTrigger(true);
  Rigidbody2D& ball = dynamicCircle("ball", {0, 0}, 0.25f);
  listen(ball.object(), "ball");
  steps(2);
  // Only the zone's collider goes away; the ball and its listener stay active, so the next step
  // can still deliver the exit.
  box.setEnabled(false);
  steps(1);
  EXPECT_EQ(count("ball.enter:zone"), 1u);
  EXPECT_EQ(count("ball.exit:zone"), 1u);
}

// A pick-up that destroys itself on contact (treasure, items) must not upset the rest of the
// delivery or leave a stale contact behind.
struct SelfDestroyOnEnter : Behaviour<SelfDestroyOnEnter> {
  // Removes the object together with its collider and this very behaviour while the call is still
  // running.
  void onTriggerEnter(Collider2D&) override { world().destroyImmediate(object()); }
};

TEST_F(Messages, ReceiverMayDestroyItselfDuringDelivery) {
  physics.setGravity({0, 0});
  for (int i = 0; i < 3; ++i) {
    // The coins stand at x = 0, 0.3 and 0.6, all within the player's circle from -0.2 to 0.8, so
    // several receivers destroy themselves in the same delivery.
    SceneObject& coin = object("coin", {float(i) * 0.3f, 0});
    coin.addComponent<CircleCollider2D>().setIsTrigger(true);
    coin.addComponent<SelfDestroyOnEnter>();
  }
  Rigidbody2D& player = dynamicCircle("player", {0.3f, 0}, 0.5f);
  listen(player.object(), "player");
  steps(3);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(count("player.exit:coin"), 0u);
  // The query circle takes in every coin's place, so a leftover coin shape would raise the result
  // above the player's one.
  EXPECT_EQ(physics2D::overlapCircleAll(world, {0.3f, 0}, 1).size(), 1u);
}

// Both pointers are dereferenced unchecked, so they must be set before the first frame runs.
struct CountFixed : Behaviour<CountFixed> {
  int* fixed = nullptr;
  int* enters = nullptr;
  void fixedUpdate(float) override { ++*fixed; }
  void onTriggerEnter(Collider2D&) override { ++*enters; }
};

TEST_F(Messages, TheFrameLoopStepsPhysicsAfterFixedUpdate) {
  physics.setGravity({0, -10});
  SceneObject& zone = object("zone", {0, 0});
  zone.addComponent<BoxCollider2D>().setIsTrigger(true);
  int fixed = 0, enters = 0;
  auto& c = zone.addComponent<CountFixed>();
  c.fixed = &fixed;
  c.enters = &enters;
  // The ball's bottom starts at 0.55, just above the zone's top at 0.5, so the single enter has to
  // come from the fall.
  Rigidbody2D& ball = dynamicCircle("ball", {0, 0.8f}, 0.25f);
  for (int i = 0; i < 30; ++i) world.frame(kStep);
  // Compared with the world's own counter, not with 30, so the test does not depend on how many
  // fixed steps a frame makes.
  EXPECT_EQ(uint64_t(fixed), world.time().fixedStepCount);
  EXPECT_EQ(enters, 1);
  EXPECT_LT(ball.transform().position().y, 0.0f);  // poses are written back every step
}

}  // namespace
}  // namespace spire::test

namespace spire::test {
namespace {

// A collider on a child object reports to its own object, then to the body's object, once each.
TEST_F(Messages, ChildColliderReportsToItselfAndItsBody) {
  staticBox("floor", {0, 0}, {10, 1});
  SceneObject& body = object("body", {0, 2});
  body.addComponent<Rigidbody2D>();
  SceneObject& feet = object("feet", {0, 0}, &body);
  feet.transform().setLocalPosition(Vec3(0, -0.25f, 0));
  feet.addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
  listen(body, "body");
  listen(feet, "feet");
  steps(60);
  EXPECT_EQ(lines, (std::vector<std::string>{"feet.contact:floor", "body.contact:floor"}));
  // The feet reach 0.5 below the body's origin and the floor's top is at 0.5, so the body rests at
  // 1.0.
  EXPECT_NEAR(body.transform().position().y, 1.0f, 0.05f);
}

// Probing many copies between two steps: colliders made and dropped again leave no messages,
// while those kept report at the next step as usual.
TEST_F(Messages, CollidersDroppedBeforeTheStepLeaveNoTrace) {
  physics.setGravity({0, 0});
  Rigidbody2D& ball = dynamicCircle("ball", {0, 0}, 0.5f);
  listen(ball.object(), "ball");
  steps(1);
  std::vector<SceneObject*> dropped;
  for (int i = 0; i < 300; ++i) {
    dropped.push_back(&staticBox("far", {20.0f + float(i), 0}, {1, 1}).object());
    if (i % 50 == 0) physics.flush();
  }
  // Unlike the far boxes, this one and the runner overlap the ball, so either would cause a
  // message if it survived until the step.
  dropped.push_back(&staticBox("gone", {0.5f, 0}, {1, 1}).object());
  dropped.push_back(&dynamicBox("runner", {-0.5f, 0}).object());
  BoxCollider2D& keeper = staticBox("keeper", {0, 0}, {2, 2});
  keeper.setIsTrigger(true);
  BoxCollider2D& wall = staticBox("wall", {0, -0.9f}, {4, 1});
  physics.flush();
  for (SceneObject* o : dropped) world.destroyImmediate(*o);
  steps(2);
  // The first step gives the enter and the contact. The second gives a stay for the trigger only,
  // since a lasting solid contact logs nothing.
  EXPECT_EQ(lines, (std::vector<std::string>{"ball.enter:keeper", "ball.contact:wall", "ball.stay:keeper"}));
  EXPECT_EQ(physics.colliderCount(), 3u);
  // The point lies inside the wall, which spans x -2 to 2, but outside the keeper, which ends at x
  // = 1.
  EXPECT_EQ(physics2D::overlapPoint(world, {1.8f, -0.9f}), &wall);
}

TEST_F(Messages, ExplicitSyncMakesAMoveVisibleAtOnce) {
  BoxCollider2D& box = staticBox("box", {0, 0}, {1, 1});
  box.transform().setPosition(Vec3(3, 0, 0));
  physics.syncTransforms();
  EXPECT_EQ(physics2D::overlapPoint(world, {3, 0}), &box);
  // The old place must be empty too, with no step taken in between.
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), nullptr);
}

}  // namespace
}  // namespace spire::test
