// Scripted control: the glide to a point, the drop to the ground first, the start marker and the
// body on its own time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "core/scene_loader.h"
#include "platform/physics/rigidbody3d.h"
#include "player/load_scene_on_enter.h"
#include "platform/render/camera.h"
#include "player/own_pace_rigidbody.h"
#include "player/player_cutscene.h"
#include "core/player_start_location.h"
#include "player_fixture.h"
#include "scenes/scene_parts.h"

namespace spire::test {
namespace {

// Reaches the cutscene component through the fixture's player, so a test has to call spawn before
// using cutscene or pos3; until then player is null.
class ScriptedControlTest : public PlayerTest {
 protected:
  playerCutscene& cutscene() { return *player->getComponent<playerCutscene>(); }
  Vec3 pos3() const { return player->transform().position(); }
};

// The speed of 1000 asks for a glide of a few milliseconds, so the cap of a fifth of runSpeed.y is
// what sets the pace here. One player runs through all three cases, and the second leaves control
// with the script, so the third also proves that a move started in that state can still hand
// control back.
TEST_F(ScriptedControlTest, GlidesLevelToThePointAndKeepsOrReturnsControl) {
  struct Case {
    const char* name;
    Vec3 offset;
    bool returnControl;
    bool waitForGround;
    bool expectLevel;  // grounded and the target's height within 2 of the start: the glide stays level
  };
  const Case cases[] = {
      {"from the ground, level, control back", {6, 1.5f, 0}, true, true, true},
      {"straight away, up, control kept", {-5, 4, 0}, false, false, false},
      {"straight away, slightly up", {4, 1.5f, 0}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!player) spawn(0);
    else {
      // Puts the feet back at height 0 and lets 30 steps settle the body, because the previous
      // glide may have ended up to 4 units above the floor.
      move->setPosition({0, -playerShape::kFeetY, 0});
      steps(30);
    }
    const Vec3 start = pos3();
    const Vec3 goal = start + c.offset;
    cutscene().moveToPoint(goal, 1000, c.waitForGround, c.returnControl);
    EXPECT_TRUE(cutscene().enabled());
    EXPECT_TRUE(move->noMovement);
    EXPECT_TRUE(move->scripted.active);
    // When waiting for ground the body stays dynamic until a step has found the floor; without the
    // wait it is static as soon as moveToPoint returns.
    if (c.waitForGround) steps(1);
    EXPECT_EQ(body->bodyType(), BodyType2D::Static);
    const float maxSpeed = move->runSpeed.y * 0.2f;
    Vec3 last = pos3();
    float lowest = last.y, highest = last.y;
    ASSERT_TRUE(until([&] {
      const Vec3 p = pos3();
      // Checked between successive polls, so a jump straight to the goal fails even though it
      // would arrive. The 1% and 1e-4 only absorb rounding.
      EXPECT_LE(Vec3::distance(p, last), maxSpeed * kStep * 1.01f + 1e-4f);
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      last = p;
      return !cutscene().isMoving;
    }, 10));
    // A level glide ends 1.5 below the requested point, so its distance to the goal is not
    // checked; only its height is. The third case has the same 1.5 rise but skips the ground wait,
    // and does climb to the goal.
    if (c.expectLevel) {
      EXPECT_NEAR(lowest, start.y, 1e-3f);
      EXPECT_NEAR(highest, start.y, 1e-3f);
    } else {
      EXPECT_LT(Vec3::distance(pos3(), goal), playerCutscene::arriveDistance);
    }
    EXPECT_FALSE(cutscene().enabled());
    EXPECT_EQ(move->noMovement, !c.returnControl);
    EXPECT_EQ(move->scripted.active, !c.returnControl) << "the devices' inputs come back with control";
    EXPECT_EQ(body->bodyType(), BodyType2D::Dynamic);
    // Colliders left off would let the dynamic body sink through the floor once the glide is over.
    for (auto& col : cutscene().colliders) EXPECT_TRUE(col.get()->enabled());
  }
}

TEST_F(ScriptedControlTest, SecondMoveFromTheOldTargetTakesItsOwnLength) {
  spawn(0);
  const Vec3 a = pos3() + Vec3{3, 0, 0};
  cutscene().moveToPoint(a, 2, false, true);
  // The smooth time is distance over speed: 3 units at 2 per second give 1.5 s.
  EXPECT_NEAR(cutscene().smoothTime, 1.5f, 1e-4f);
  ASSERT_TRUE(until([&] { return !cutscene().isMoving; }, 10));
  // Standing on the old target: its distance is 0, the new move's is 4.
  const Vec3 here = pos3();
  cutscene().moveToPoint(here + Vec3{4, 0, 0}, 2, false, true);
  // 4 units at 2 per second. A length measured from the old target would be 0 and give no time at
  // all.
  EXPECT_NEAR(cutscene().smoothTime, 2.0f, 1e-4f);
  ASSERT_TRUE(until([&] { return !cutscene().isMoving; }, 10));
  EXPECT_TRUE(std::isfinite(pos3().x));
  EXPECT_NEAR(pos3().x, here.x + 4, 0.1f);
  // A move onto the spot it stands on ends at once instead of dividing by zero.
  cutscene().moveToPoint(pos3(), 1000, false, true);
  steps(2);
  EXPECT_FALSE(cutscene().isMoving);
  EXPECT_TRUE(std::isfinite(pos3().x) && std::isfinite(pos3().y));
}

TEST_F(ScriptedControlTest, WaitForGroundDropsWithCollidersOffAndStopsOnTheFloor) {
  spawn(20);
  // High up and falling fast: a few steps cover more than the floor is thick.
  move->setPosition({20, 60, 0});
  steps(1);
  // At 150 units per second a 0.02 s step covers 3 units, so the landing has to be caught between
  // steps and not by overlap with the floor.
  body->setVelocity({0, -150});
  cutscene().moveToPoint({26, 1, 0}, 1000, true, false);
  // The body must stay dynamic during the drop, since falling is what brings it to the ground.
  EXPECT_EQ(body->bodyType(), BodyType2D::Dynamic);
  steps(2);
  // With the colliders off no contact can stop the fall, so the feet height checked below comes
  // from the cutscene's own ground search.
  for (auto& col : cutscene().colliders) EXPECT_FALSE(col.get()->enabled());
  EXPECT_TRUE(cutscene().waitForGround);
  ASSERT_TRUE(until([&] { return !cutscene().waitForGround; }, 5)) << "y " << pos().y;
  EXPECT_NEAR(feet(), 0, 0.3f);
  ASSERT_TRUE(until([&] { return !cutscene().isMoving; }, 10));
  EXPECT_NEAR(pos().x, 26, 0.1f);
  EXPECT_NEAR(feet(), 0, 0.3f);  // the target's height 1 is within 2: it stayed on the floor
  EXPECT_TRUE(move->noMovement);
  steps(50);
  // One second is long enough for a body without working colliders to fall far past this limit.
  EXPECT_GT(feet(), -0.3f);  // standing, not falling through
}

// Calls setTimeScale without running a frame, so only the rescaling changes the body. Each scale
// starts from the values the last one left, and a scale of 0 that multiplied or divided them
// directly would lose them for good.
TEST(OwnPaceRigidbodyTest, TimeScaleChangesKeepTheBodyFinite) {
  struct Case {
    const char* name;
    std::vector<float> scales;
  };
  const Case cases[] = {
      {"frozen and back", {0, 1}},
      {"slow, fast, back", {0.5f, 2, 1}},
      {"negative", {-2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    SceneObject& o = world.createScene("s").createObject("ball");
    auto& body = o.addComponent<Rigidbody3D>();
    body.mass = 2;
    body.velocity = {1, 2, 3};
    body.angularVelocity = {0, 90, 0};
    auto& pace = o.addComponent<ownPaceRigidbody>();
    pace.rigidbody = Ref<Rigidbody3D>(body);
    for (float s : c.scales) {
      pace.setTimeScale(s);
      EXPECT_TRUE(std::isfinite(body.mass) && body.mass > 0);
      EXPECT_TRUE(std::isfinite(body.velocity.x));
    }
    // Back at a scale of 1 the body carries its own values again.
    EXPECT_NEAR(body.mass, 2, 1e-3f);
    EXPECT_NEAR(body.velocity.y, 2, 1e-3f);
    EXPECT_NEAR(body.angularVelocity.y, 90, 1e-2f);
  }
}

TEST(OwnPaceRigidbodyTest, MovesOnTheUnscaledStep) {
  World world;
  SceneObject& o = world.createScene("s").createObject("ball");
  auto& body = o.addComponent<Rigidbody3D>();
  body.velocity = {1, 0, 0};
  auto& pace = o.addComponent<ownPaceRigidbody>();
  // Without gravity the set velocity is the body's only source of motion.
  physics3D::setGravity(world, {0, 0, 0});
  world.setTimeScale(0.5f);
  for (int i = 0; i < 100; ++i) world.frame(0.02f);
  // 2 s of frames at half speed run 50 physics steps, each moving the body by its velocity over
  // the unscaled 0.02 s: the game's time scale does not slow the velocity itself.
  EXPECT_EQ(world.time().fixedStepCount, 50u);
  EXPECT_NEAR(o.transform().position().x, 50 * 0.02f, 1e-3f);
  EXPECT_NEAR(body.velocity.x, 1, 1e-6f);
  (void)pace;
}

// The player and camera rig sit under an inactive parent and serve as templates. The marker's
// first frame puts them into play at its own position only if the scene has no main camera yet.
TEST(PlayerStartLocationTest, MakesPlayerAndCameraOnlyWithoutAMainCamera) {
  for (bool hasCamera : {false, true}) {
    SCOPED_TRACE(hasCamera ? "scene has a camera" : "scene has none");
    applyProjectSettings();
    World world;
    world.getOrAddSystem<PhysicsWorld2D>();
    Scene& scene = world.createScene("side");
    SceneObject& templates = scene.createObject("Templates");
    SceneObject& playerT = addPlayer(scene, {0, 0, 0});
    playerT.setParent(&templates);
    SceneObject& camRig = scene.createObject("rig", &templates);
    Camera& cam = addMainCamera(scene, 10, Rgba(0, 0, 0, 1));
    cam.object().setParent(&camRig, false);
    // Must come before the frame: an active template camera would count as the main camera, and
    // the template player would run as well.
    templates.setActive(false);
    if (hasCamera) addMainCamera(scene, 10, Rgba(0, 0, 0, 1));
    SceneObject& marker = scene.createObject("start");
    marker.transform().setPosition({7, 3, 0});
    auto& start = marker.addComponent<playerStartLocation>();
    start.player = Ref<SceneObject>(playerT);
    start.camera = Ref<SceneObject>(camRig);
    world.frame(0.02f);
    // The inactive template is not in this result, so an empty list means the marker made no
    // player.
    std::vector<SceneObject*> players = world.findAllWithTag("Player");
    if (hasCamera) {
      EXPECT_TRUE(players.empty());
    } else {
      ASSERT_EQ(players.size(), 1u);
      EXPECT_NEAR(players[0]->transform().position().x, 7, 1e-4f);
      EXPECT_NEAR(players[0]->transform().position().y, 3, 0.1f);  // one frame of fall
      ASSERT_NE(Camera::main(world), nullptr);
    }
  }
}

}  // namespace
}  // namespace spire::test

namespace spire::test {
namespace {

// The 2 by 2 trigger spans x 7 to 9, and the player runs into it from 0. The order checked is:
// movement off and player centred on the door, player hidden within 0.6 s, scene change logged
// only between 0.6 and 1.7 s.
TEST_F(ScriptedControlTest, ADoorTakesThePlayerInThenOpensItsScene) {
  spawn(0);
  SceneObject& door = scene.createObject("door");
  door.transform().setPosition({8, 1, 0});
  auto& area = door.addComponent<BoxCollider2D>();
  area.setSize({2, 2});
  area.setIsTrigger(true);
  door.addComponent<loadSceneOnEnter>().scene = "beyond";
  ASSERT_TRUE(until([&] { return door.getComponent<loadSceneOnEnter>()->used; }, 3));
  EXPECT_FALSE(move->enabled());
  EXPECT_NEAR(pos().x, 8, 1e-4f);
  seconds(0.6f);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(log.contains("closing for \"beyond\""));
  seconds(1.1f);
  EXPECT_TRUE(log.contains("closing for \"beyond\""));
  EXPECT_NEAR(door.transform().localScale().x, 1, 1e-6f);
  // This flag outlives the test's world, so it is cleared to keep later tests from starting with a
  // load in progress.
  sceneLoader::loading = false;
}

}  // namespace
}  // namespace spire::test
