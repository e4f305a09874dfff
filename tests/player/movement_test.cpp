// The controller driven through headless physics in the small fixture level: runs, jumps and
// their timings, turning, walls, pause platforms and teleports.
#include <SDL.h>

#include "platform/input/input_system.h"
#include "platform/physics/box_collider2d.h"
#include "player_fixture.h"

namespace spire::test {
namespace {

// The run starts during spawn's own 50 steps. The wall's left face is at x = 12, so the body's
// centre can come no nearer than 12 less the body radius; the checks allow 0.01 for contact slack.
TEST_F(PlayerTest, RunsTheWayItFacesAndStopsAtAWall) {
  spawn(8);  // between the hanging wall and the wall at x = 12
  EXPECT_TRUE(move->isGrounded);
  ASSERT_TRUE(until([&] { return move->pausedWalking; }, 2)) << "three wall points stop the run";
  seconds(0.5f);
  EXPECT_TRUE(move->wallCheck);
  EXPECT_LT(pos().x, 12 - playerShape::kBodyRadius + 0.01f);
  EXPECT_LT(std::fabs(body->velocity().x), 0.01f);
  EXPECT_EQ(anim->shownSprite(), lookRules::kStand);

  tap(false);  // the far side turns without jumping and the run starts again
  seconds(0.5f);
  EXPECT_FALSE(move->facingRight);
  EXPECT_TRUE(move->isGrounded);
  EXPECT_LT(body->velocity().x, -5);
  EXPECT_FALSE(move->pausedWalking);
}

// A new PlayerLevel for each case keeps the hold timers and the facing of one case out of the
// next. The player spawns facing right, so a right press is the facing side.
TEST(PlayerTiming, ReleaseJumpsOrNotByHoldTimeAndSide) {
  struct Case {
    const char* name;
    bool right;  // the player faces right
    float held;
    bool jumps;
    bool facesRight;
  };
  // A press on the facing side counts as already held for 0.5 s, one on the other side starts at
  // 0. Facing 0.3 s makes 0.8 s and jumps, facing 0.5 s makes 1.0 s and is cancelled. On the other
  // side 0.4 s is too short, 0.7 s jumps and 1.0 s is cancelled.
  const Case cases[] = {
      {"tap on the facing side jumps", true, 0.02f, true, true},
      {"tap on the other side turns", false, 0.02f, false, false},
      {"other side held 0.4 s", false, 0.4f, false, false},
      {"other side held 0.7 s turns and jumps", false, 0.7f, true, false},
      {"other side held 1 s is cancelled", false, 1.0f, false, false},
      {"facing side held 0.3 s", true, 0.3f, true, true},
      {"facing side held 0.5 s is cancelled", true, 0.5f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLevel level;
    level.spawn(60);
    level.move->buttonDown(c.right);
    level.seconds(c.held);
    EXPECT_LT(std::fabs(level.body->velocity().x), 0.01f) << "crouching stops the run";
    level.move->buttonUp(c.right);
    // launched() itself runs up to four steps, so the facing below is read after the jump has had
    // time to start.
    EXPECT_EQ(level.launched(), c.jumps);
    EXPECT_EQ(level.move->facingRight, c.facesRight);
  }
}

TEST_F(PlayerTest, CancelledHoldShowsTheCancelSprite) {
  spawn(60);
  move->buttonDown(false);
  seconds(0.8f);
  // Left is the far side and gets no credit, so the hold is 0.8 s here and reaches the 1 s cancel
  // only after the next wait.
  EXPECT_FALSE(move->cancelJump);
  EXPECT_EQ(anim->shownSprite(), lookRules::kCrouch);
  seconds(0.2f);
  EXPECT_TRUE(move->cancelJump);
  EXPECT_EQ(anim->shownSprite(), lookRules::kCancel);
  move->buttonUp(false);
  EXPECT_FALSE(launched());
  seconds(0.3f);
  EXPECT_LT(body->velocity().x, -5) << "running again after the release";
}

TEST(PlayerTiming, JumpReleasedJustBeforeLandingIsKept) {
  // Finds the step of a drop that finds the ground, then releases k steps before it.
  auto dropSteps = [](PlayerLevel& level) {
    level.move->setPosition({60, 6, 0});
    level.steps(1);
    level.move->buttonUp(true);  // frees the player after the teleport; a 0 s hold does nothing
    // Counts the steps after the freeing release until the ground is found; the cap of 200 ends
    // the loop if it never is.
    int n = 0;
    while (!level.move->isGrounded && n < 200) {
      level.steps(1);
      ++n;
    }
    return n;
  };
  int landing = 0;
  {
    PlayerLevel level;
    level.spawn(60);
    landing = dropSteps(level);
    // Too short a drop would leave no room for the waits below, which run landing - k - 1 steps
    // before the press.
    ASSERT_GT(landing, 10);
  }
  // Up to 4 steps early the release is remembered, at 5 it is lost. If the drop took 30 steps, k =
  // 4 would wait 25, press for one, release at 26 and land 4 steps later. This relies on both
  // drops starting alike, hence the same spawn, teleport and release.
  for (int k : {1, 4, 5}) {
    SCOPED_TRACE(k);
    PlayerLevel level;
    level.spawn(60);
    level.move->setPosition({60, 6, 0});
    level.steps(1);
    level.move->buttonUp(true);
    // The landing step is the k-th physics step after the release.
    level.steps(landing - k - 1);
    level.move->buttonDown(true);
    level.steps(1);
    level.move->buttonUp(true);
    level.steps(k);
    ASSERT_TRUE(level.move->isGrounded || level.body->velocity().y > 8);
    // The kept jump may already have begun in the landing step, so the speed is looked at before
    // two more steps are run.
    bool jumped = level.body->velocity().y > 8 || level.launched(2);
    EXPECT_EQ(jumped, k <= 4);
  }
}

TEST_F(PlayerTest, CrouchLastsWhileTheOtherInputIsHeld) {
  spawn(60);
  move->buttonDown(true);
  steps(2);
  move->buttonDown(false);  // turns left
  steps(2);
  move->buttonUp(false);
  steps(2);
  EXPECT_TRUE(move->crouch);
  EXPECT_FALSE(move->facingRight);
  EXPECT_LT(std::fabs(body->velocity().x), 0.01f);
  // No step runs before the next check: letting go of the last held input must end the crouch
  // within the call itself.
  move->buttonUp(true);
  EXPECT_FALSE(move->crouch);
}

TEST(PlayerTiming, CoyoteTimeOffALedge) {
  struct Case {
    const char* name;
    float pressAfter;  // seconds after leaving the ground
    float held;
    bool groundJump;
  };
  // In the last case the 0.4 s hold uses up only about 0.2 s of the grace time, so it still jumps
  // where an unheld wait of 0.4 s does not.
  const Case cases[] = {
      {"tap 0.1 s after the edge", 0.1f, 0.02f, true},
      {"tap 0.4 s after the edge", 0.4f, 0.02f, false},
      {"held from the edge for 0.4 s: the timer runs at half speed", 0, 0.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLevel level;
    level.spawn(40.2f, 6);
    // Runs right from x = 40.2 off the ledge's end at x = 50; pressAfter counts from the step that
    // finds no ground.
    ASSERT_TRUE(level.until([&] { return !level.move->isGrounded; }, 2));
    level.seconds(c.pressAfter);
    level.hold(true, c.held);
    EXPECT_EQ(level.launched(), c.groundJump);
  }
}

TEST_F(PlayerTest, StickActsAsTwoButtons) {
  spawn(60);
  InputSystem& input = InputSystem::of(world);
  auto stick = [&](float x) {
    input.inject({RawInput::Kind::PadAxis, 7, SDL_CONTROLLER_AXIS_LEFTX, false, x});
    steps(1);
  };
  input.inject({RawInput::Kind::PadAdded, 7});
  stick(-1);
  // The holding flags are static, shared between players and not kept per level.
  EXPECT_TRUE(PlayerMovement::holdingLeft);
  EXPECT_FALSE(move->facingRight);
  stick(1);  // across the dead band in one frame: no release, no press
  EXPECT_TRUE(PlayerMovement::holdingLeft);
  EXPECT_FALSE(PlayerMovement::holdingRight);
  stick(-1);
  EXPECT_TRUE(PlayerMovement::holdingLeft);
  stick(0);
  EXPECT_FALSE(PlayerMovement::holdingLeft);
  // 0.8 counts as a press and 0.3 as letting go, so the stick need not return to zero to release.
  stick(0.8f);
  EXPECT_TRUE(PlayerMovement::holdingRight);
  EXPECT_TRUE(move->facingRight);
  stick(0.3f);
  EXPECT_FALSE(PlayerMovement::holdingRight);
  EXPECT_FALSE(launched()) << "a tap on the far side only turns";
}

TEST_F(PlayerTest, KeysDriveTheSameButtons) {
  spawn(60);
  InputSystem& input = InputSystem::of(world);
  input.pressButton("Press Left");
  steps(1);
  EXPECT_TRUE(PlayerMovement::holdingLeft);
  EXPECT_FALSE(move->facingRight);
  input.releaseButton("Press Left");
  steps(1);
  EXPECT_FALSE(PlayerMovement::holdingLeft);
  EXPECT_FALSE(launched());
}

TEST_F(PlayerTest, PausePlatformCarriesTheRunnerUntilItJumps) {
  spawn(-0.5f, 0, false);  // runs left onto the platform at -6..-2
  SceneObject* platform = world.find("pause");
  ASSERT_TRUE(until([&] { return player->parent() == platform; }, 2));
  EXPECT_TRUE(log.contains("pausing"));
  seconds(1);
  EXPECT_TRUE(move->pausedWalking);
  EXPECT_NEAR(pos().x, -4, 0.05f) << "pulled to the platform's middle";
  // Left is the side the player already faces, so this one-step press jumps and does not turn.
  tap(false);
  EXPECT_TRUE(launched());
  EXPECT_EQ(player->parent(), nullptr);
}

TEST_F(PlayerTest, WaitsForInputAfterATeleport) {
  spawn(60);
  move->setPosition({70, 5, 0});
  seconds(1);
  EXPECT_TRUE(move->isGrounded) << "gravity still acts while waiting";
  EXPECT_NEAR(pos().x, 70, 0.01f);
  tap(false);  // any release frees it
  seconds(0.5f);
  EXPECT_LT(pos().x, 69);
  // Holding on the ground past the cancel time frees it as well.
  move->setPosition({80, 0.8f, 0});
  move->buttonDown(false);  // the facing side: its hold starts at 0.5 s
  // The credit makes this 0.7 s, still short of the cancel time; the next 0.3 s brings it to 1.0 s
  // and frees the player.
  seconds(0.2f);
  EXPECT_TRUE(move->pauseBeforeInput);
  seconds(0.3f);
  EXPECT_FALSE(move->pauseBeforeInput);
  move->buttonUp(false);
}

TEST_F(PlayerTest, TriggerAreasAreNeitherGroundNorWall) {
  spawn(60);
  SceneObject& coin = block("coinArea", 69, 2, 71, 3);
  coin.getComponent<BoxCollider2D>()->setIsTrigger(true);
  move->setPosition({70, 4, 0});
  steps(1);
  move->buttonUp(true);
  // Stops with the feet 0.2 below the trigger's top at y = 3, where a trigger taken for ground
  // would show as grounded.
  ASSERT_TRUE(until([&] { return feet() < 2.8f; }, 1));
  EXPECT_FALSE(move->isGrounded) << "falls through the trigger";
  ASSERT_TRUE(until([&] { return move->isGrounded; }, 1));
  EXPECT_NEAR(feet(), 0, 0.1f);
}

TEST_F(PlayerTest, NoMovementFreezesControlAndLook) {
  spawn(60);
  move->activateMovement(false);
  anim->setSprite(lookRules::kKick);
  move->buttonDown(false);
  seconds(0.3f);
  EXPECT_TRUE(PlayerMovement::holdingLeft) << "inputs are still recorded";
  EXPECT_TRUE(move->facingRight) << "but do not turn";
  EXPECT_EQ(anim->shownSprite(), lookRules::kKick);
  // Released before control returns, so no held press is waiting when movement starts again.
  move->buttonUp(false);
  move->activateMovement(true);
  seconds(0.3f);
  EXPECT_NE(anim->shownSprite(), lookRules::kKick);
}

TEST_F(PlayerTest, KickFreezesForAMoment) {
  spawn(60);
  move->startKick();
  EXPECT_EQ(anim->shownSprite(), lookRules::kKick);
  seconds(0.2f);
  EXPECT_TRUE(move->pauseBeforeInput);
  // Unlike the wait after a teleport, this one ends by itself, between 0.2 and 0.4 s, with no
  // input.
  seconds(0.2f);
  EXPECT_FALSE(move->pauseBeforeInput);
}

}  // namespace
}  // namespace spire::test
