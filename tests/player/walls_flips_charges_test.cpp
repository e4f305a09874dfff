// Walls, flip walls, charged moves, the bounce after damage, throws, the fall-through and the
// hit pause, through headless physics in the fixture level.
#include "core/game_manager.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/item_parts.h"
#include "player_fixture.h"

namespace spire::test {
namespace {

// Runs right from x = 8 and jumps toward the wall at x = 12 until it perches.
void perchOnRightWall(PlayerLevel& l) {
  l.spawn(7.6f);
  l.tap(true);
  ASSERT_TRUE(l.until([&] { return l.move->wallPerched && l.body->velocity().y < 0; }, 2));
}

TEST_F(PlayerTest, HoldingTowardTheWallClings) {
  perchOnRightWall(*this);
  move->buttonDown(true);
  seconds(0.1f);
  float y = pos().y;
  seconds(1.5f);
  EXPECT_TRUE(move->wallPerched);
  EXPECT_NEAR(pos().y, y, 0.05f);
  EXPECT_EQ(anim->shownSprite(), lookRules::kWallPerch);
  move->buttonUp(true);  // released toward the wall: a jump that counts as a repeat
  seconds(0.5f);
  EXPECT_EQ(move->repeatedWalljumps, 1);
}

TEST_F(PlayerTest, WallSlideIsSlowerThanAFall) {
  perchOnRightWall(*this);
  seconds(0.3f);
  float slide = body->velocity().y;
  EXPECT_LT(slide, 0);
  EXPECT_GT(slide, -7) << "the perch holds the fall back (a free fall is past -15 by now)";
}

TEST_F(PlayerTest, TurningOffAWallJumpsAwayAndChainsUpAShaft) {
  // Between the hanging wall (6..7 from y = 4) and the wall at 12: alternate walls, full lift.
  perchOnRightWall(*this);
  float start = feet();
  bool right = false;
  for (int jump = 0; jump < 6; ++jump) {
    SCOPED_TRACE(jump);
    move->buttonDown(right);  // the far side turns: a wall jump
    steps(1);
    move->buttonUp(right);
    EXPECT_EQ(move->repeatedWalljumps, 1) << "alternating walls never count as repeats";
    steps(1);
    EXPECT_GT(move->comboTimer, 0) << "wall jumps feed the combo";
    right = !right;
    ASSERT_TRUE(until([&] { return move->wallPerched && body->velocity().y < 0; }, 2));
  }
  EXPECT_GT(feet() - start, 8) << "a chimney climbs";
}

TEST_F(PlayerTest, RepeatedJumpsOffOneWallLoseLift) {
  perchOnRightWall(*this);
  std::vector<float> lifts;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    move->buttonDown(false);  // turn away: a wall jump
    steps(1);
    move->buttonUp(false);
    lifts.push_back(body->velocity().y);
    steps(2);
    move->buttonDown(true);  // turn back to the same wall
    steps(1);
    move->buttonUp(true);
    ASSERT_TRUE(until([&] { return move->wallPerched && move->facingRight; }, 2));
  }
  // Launch speeds follow the same-side lift factors 1, 1, 0.8, 0.2, 0 (less a step of gravity).
  const float factors[] = {1, 1, 0.8f, 0.2f, 0};
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lifts[size_t(i)] / lifts[0], factors[i], 0.08f);
  }
}

TEST_F(PlayerTest, FlipsThroughAFlipWall) {
  spawn(-6.5f, 0, false);  // runs left into the 2.56-thick flip wall at -12.56..-10
  ASSERT_TRUE(until([&] { return move->canFlip; }, 2));
  EXPECT_EQ(anim->shownSprite(), lookRules::kFlipWall);
  seconds(0.2f);
  float x = pos().x;
  float base = x - playerShape::kWallCheckX;  // the first wall test point, facing left
  move->buttonDown(false);
  steps(1);
  // The searched offset: tests from 0.25 by 0.5 until one clears the wall, plus a half step.
  float offset = -0.25f;
  while (base + offset + PlayerMovement::k_WallRadius > -12.56f) offset -= 0.5f;
  offset -= 0.5f;
  // Moved by the offset, then one step of the launch.
  EXPECT_NEAR(pos().x, x + offset + body->velocity().x * kStep, 0.1f);
  EXPECT_LT(pos().x, -12.56f);
  move->buttonUp(false);
  seconds(1);
  EXPECT_LT(pos().x, -13) << "out the far side";
}

TEST_F(PlayerTest, TooThickAFlipWallHasNoOtherSide) {
  spawn(-22, 0, false);  // the 7-unit flip wall at -32..-25
  ASSERT_TRUE(until([&] { return move->canFlip; }, 2));
  seconds(0.2f);
  float x = pos().x;
  move->buttonDown(false);
  steps(1);
  EXPECT_TRUE(log.contains("no other side"));
  EXPECT_NEAR(pos().x, x, 0.05f);
  move->buttonUp(false);
}

TEST_F(PlayerTest, FlipOnlyAMomentAfterLanding) {
  spawn(-8.6f, 0, false);
  ASSERT_TRUE(until([&] { return move->pausedWalking; }, 2));
  move->setPosition({pos().x, 2.5f, 0});  // drop in front of the flip wall
  move->buttonUp(false);                  // frees it from waiting; nothing was held
  ASSERT_TRUE(until([&] { return !move->isGrounded; }, 1));
  ASSERT_TRUE(until([&] { return move->isGrounded; }, 2));
  steps(2);  // 0.04 s after landing: too soon, a press now would only crouch
  EXPECT_FALSE(move->canFlip);
  seconds(0.2f);
  EXPECT_TRUE(move->canFlip);
}

TEST(PlayerCharge, SuperJumpFacesTheInputStillHeld) {
  struct Case {
    const char* name;
    bool releaseLeft, releaseRight;
    bool jumps, facesRight;
  };
  const Case cases[] = {
      {"release left, right still held", true, false, true, true},
      {"release right, left still held", false, true, true, false},
      {"release both in one frame", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLevel l;
    l.spawn(60);
    l.move->buttonDown(false);
    l.move->buttonDown(true);
    l.seconds(0.6f);
    EXPECT_TRUE(l.move->superCharging);
    EXPECT_EQ(l.player->layer(), gameLayers::kHazard) << "a charged player hurts what it touches";
    EXPECT_EQ(l.anim->shownSprite(), lookRules::kSuperCharge);
    if (c.releaseLeft) l.move->buttonUp(false);
    if (c.releaseRight) l.move->buttonUp(true);
    ASSERT_EQ(l.launched(), c.jumps);
    EXPECT_TRUE(l.move->superJump);
    EXPECT_EQ(l.move->facingRight, c.facesRight);
    EXPECT_GT(l.body->velocity().y, 20) << "well above a normal jump";
  }
}

TEST_F(PlayerTest, ChargingInTheAirSlowsToATenth) {
  spawn(60);
  move->buttonDown(false);  // turn left
  move->buttonUp(false);
  steps(1);
  hold(false, 0.3f);  // a straight-ish jump to the left
  steps(5);
  float run = std::fabs(body->velocity().x);
  ASSERT_GT(run, 5);
  move->buttonDown(true);
  move->buttonDown(false);
  seconds(0.24f);
  EXPECT_FALSE(move->superCharging);
  seconds(0.04f);
  EXPECT_TRUE(move->superCharging) << "0.25 s is enough in the air";
  seconds(0.2f);
  ASSERT_FALSE(move->isGrounded);
  EXPECT_LT(std::fabs(body->velocity().x), run * 0.2f);
  EXPECT_FALSE(move->ballDrop);
  seconds(0.1f);  // more than half a second into the crouch: falling as a ball
  ASSERT_FALSE(move->isGrounded);
  EXPECT_TRUE(move->ballDrop);
  EXPECT_EQ(anim->shownSprite(), lookRules::kBallDrop);
  move->buttonUp(true);
  move->buttonUp(false);
}

TEST(PlayerCharge, GroundPoundAndTheWaitAfterIt) {
  struct Case {
    const char* name;
    float charge;      // seconds both inputs are held before landing
    bool releaseEarly;  // release one 1.2 s after the impact, else keep holding
  };
  const Case cases[] = {
      {"short charge: an ordinary landing", 0.3f, false},
      {"release within 1.4 s: freed, no jump", 0.7f, true},
      {"held on: freed 1.8 s after the impact", 0.7f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLevel l;
    l.spawn(60);
    // A super jump gives the time to charge in the air.
    l.move->buttonDown(false);
    l.move->buttonDown(true);
    l.seconds(0.6f);
    l.move->buttonUp(false);
    l.move->buttonUp(true);
    ASSERT_TRUE(l.until([&] { return l.body->velocity().y < 0; }, 3));
    ASSERT_TRUE(l.until([&] { return l.feet() < 1.5f + c.charge * 10; }, 3));
    l.move->buttonDown(false);
    l.move->buttonDown(true);
    ASSERT_TRUE(l.until([&] { return l.move->isGrounded; }, 3));
    Vec2 times = l.move->getButtonTimes();
    bool pound = c.charge > 0.5f;
    ASSERT_EQ(times.x < 0 && times.y < 0, pound) << "an impact dates both inputs into the future";
    EXPECT_EQ(l.move->pauseBeforeInput, pound);
    if (!pound) continue;
    EXPECT_EQ(l.anim->shownSprite(), lookRules::kBall);
    l.seconds(1.2f);
    EXPECT_TRUE(l.move->pauseBeforeInput);
    if (c.releaseEarly) {
      l.move->buttonUp(true);
      EXPECT_FALSE(l.launched());
      EXPECT_FALSE(l.move->pauseBeforeInput);
    } else {
      l.seconds(0.5f);
      EXPECT_TRUE(l.move->pauseBeforeInput);
      l.seconds(0.2f);
      EXPECT_FALSE(l.move->pauseBeforeInput);
    }
  }
}

TEST_F(PlayerTest, HarmfulBlockHurtsOnceAndBouncesThePlayerAway) {
  spawn(60);
  addPlayerPowerups(scene, *player);
  gameManager::health = 2;
  move->Flip(false);
  move->setPosition({-37.5f, 0.8f, 0});  // runs left into the hazard block at -41..-40
  steps(1);
  move->buttonUp(false);
  ASSERT_TRUE(until([&] { return move->bouncing; }, 2));
  EXPECT_EQ(gameManager::health, 1);
  EXPECT_GT(pos().x, -40 + 3) << "pushed 4 units away from the block";
  seconds(2.5f);
  EXPECT_EQ(gameManager::health, 1) << "no second hit during the bounce";
}

TEST_F(PlayerTest, BounceEndsAfterItsTimeWhenRising) {
  spawn(60);
  uint64_t start = world.time().fixedStepCount;
  move->setBouncing(true, 0);
  EXPECT_EQ(world.timeScale(), 0.05f) << "the hit pause";
  EXPECT_FALSE(move->footcollider->enabled());
  ASSERT_TRUE(until([&] { return !move->bouncing; }, 10));
  // 2 s of physics steps (the first 0.2 s of real time run at a twentieth of the speed).
  EXPECT_NEAR(double(world.time().fixedStepCount - start), 101, 2);
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_TRUE(move->footcollider->enabled());
}

TEST_F(PlayerTest, BounceFallingDownEndsAfterFourTimesItsTime) {
  spawn(60);
  player->transform().setPosition({250, 10, 0});  // beyond the floor: nothing to bounce off
  move->setBouncing(true, 0);
  move->bounceDirection = {1, -1};
  until([&] { return world.timeScale() == 1; }, 1);
  uint64_t start = world.time().fixedStepCount;
  ASSERT_TRUE(until([&] { return !move->bouncing; }, 10));
  EXPECT_NEAR(double(world.time().fixedStepCount - start), 400, 3);
}

TEST_F(PlayerTest, BounceReflectsOffWalls) {
  spawn(9.5f);
  move->setBouncing(true, 0);
  ASSERT_TRUE(until([&] { return move->bounceDirection.x < 0; }, 3));
  EXPECT_EQ(move->bounceDirection, Vec2(-1, 1));
  EXPECT_EQ(world.timeScale(), 0.05f) << "each bounce pauses briefly";
  EXPECT_EQ(anim->shownSprite(), lookRules::kBall);
}

TEST(PlayerThrow, ImpulseTurnsTowardTheForce) {
  struct Case {
    Vec2 force;
    bool facesRight;
  };
  const Case cases[] = {{{10, 10}, true}, {{0, 20}, false}, {{-10, 10}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.force.x << "," << c.force.y);
    PlayerLevel l;
    l.spawn(60);
    l.move->Impulse(c.force);
    EXPECT_EQ(l.move->facingRight, c.facesRight);
    EXPECT_EQ(l.anim->shownSprite(), lookRules::kBall);
    EXPECT_GT(l.body->velocity().y, c.force.y * 0.99f) << "thrown with the force as velocity, then more";
  }
}

TEST_F(PlayerTest, FallThroughTheLevelUntilClearOfGround) {
  spawn(60);
  move->setPosition({105, 0.8f, 0});  // above the deep block (-40..-18)
  steps(1);
  anim->spriteRotation(90.0f);
  float y0 = pos().y;
  move->Fall();
  ASSERT_TRUE(until([&] { return pos().y < y0 - 20; }, 5)) << "through the floor";
  EXPECT_TRUE(move->isFalling) << "still inside the deep block";
  ASSERT_TRUE(until([&] { return !move->isFalling; }, 5));
  EXPECT_LT(pos().y, -40 + PlayerMovement::k_GroundedRadius);
  seconds(0.6f);
  EXPECT_NEAR(anim->renderer->transform().localEulerAngles().length(), 0, 1e-3f) << "turned back upright";
  for (auto& c : move->m_playerColliders) EXPECT_TRUE(c->enabled());
}

TEST_F(PlayerTest, HitPauseRunsOnRealTimeAndRestarts) {
  spawn(60);
  move->impactPause(0.2f);
  steps(5);  // 0.1 s of real time
  EXPECT_EQ(world.timeScale(), 0.05f);
  move->impactPause(0.2f);  // restarts the count
  steps(8);
  EXPECT_EQ(world.timeScale(), 0.05f);
  steps(4);
  EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(PlayerTest, PortalEntrySpinsAndShrinksUntilReleased) {
  spawn(60);
  move->activateMovement(false);
  Transform& sprite = anim->renderer->transform();
  anim->enterPortal({65, 3, 0});
  steps(30);
  EXPECT_LT(sprite.localScale().x, 0.5f);
  EXPECT_GT(Vec3::distance(sprite.localPosition(), {}), 1.0f);
  steps(30);
  EXPECT_TRUE(PlayerAnimator::enteringPortal) << "keeps going until the level manager is done";
  PlayerAnimator::enteringPortal = false;
  steps(2);
  EXPECT_EQ(sprite.localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(sprite.localPosition(), Vec3());
  EXPECT_NEAR(sprite.localEulerAngles().z, 0, 1e-3f);
}

TEST_F(PlayerTest, OneShotEffectsAreCleanedUp) {
  spawn(60);
  size_t before = player->childCount();
  anim->spawnParticles(0);
  anim->spawnParticles(7);  // no such effect: nothing
  EXPECT_EQ(player->childCount(), before + 1);
  seconds(1.5f);
  EXPECT_EQ(player->childCount(), before);
}

}  // namespace
}  // namespace spire::test
