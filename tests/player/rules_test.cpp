// The pure timing, force and look rules under the player controller and animator.
#include <gtest/gtest.h>

#include "player/look_rules.h"
#include "player/movement_rules.h"

namespace spire {
namespace {

namespace mr = movementRules;
namespace lr = lookRules;

TEST(MovementRules, ReleaseJumpsByHoldTimeAndSide) {
  // Defaults: charge 0.5 s, cancel 0.9 s, a press on the facing side credited the whole 0.5 s.
  struct Case {
    const char* name;
    bool pressedFacingSide;
    float held;  // real seconds
    bool jumps;
  };
  const Case cases[] = {
      {"tap on the facing side", true, 0.02f, true},
      {"tap on the other side only turns", false, 0.02f, false},
      {"other side held 0.5 s", false, 0.5f, false},
      {"other side held 0.7 s", false, 0.7f, true},
      {"other side held past the cancel time", false, 1.0f, false},
      {"facing side cancelled after 0.4 s", true, 0.41f, false},
      {"facing side held 0.35 s", true, 0.35f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double pressedAt = 10;
    float pressTime = float(pressedAt) - mr::preCharge(c.pressedFacingSide, true, 1, 0.5f);
    double now = pressedAt + c.held;
    float hold = mr::holdTime(pressTime, now);
    bool cancel = mr::cancelsJump(hold, 0, 0.9f, true, false, false, false);
    EXPECT_EQ(mr::releaseJumps(hold, 0.5f, false, cancel), c.jumps);
  }
  // A super charge owns the inputs: past the cancel time it still jumps.
  EXPECT_TRUE(mr::releaseJumps(1.5f, 0.5f, true, true));
  // Not held reads as 0, whenever asked; a press time in the future reads negative.
  EXPECT_EQ(mr::holdTime(0, 50), 0);
  EXPECT_LT(mr::holdTime(60.9f, 60), 0);
}

TEST(MovementRules, ChargeAndCancel) {
  EXPECT_FALSE(mr::charging(0.5f, 0.5f, true));
  EXPECT_TRUE(mr::charging(0.51f, 0.5f, true));
  EXPECT_TRUE(mr::charging(0.26f, 0.5f, false)) << "in the air the charge takes 0.5 squared";
  EXPECT_FALSE(mr::charging(0.24f, 0.5f, false));
  // The cancel rule needs ground, and is off during a charge or a super jump unless waiting.
  EXPECT_FALSE(mr::cancelsJump(1, 0, 0.9f, false, false, false, false));
  EXPECT_FALSE(mr::cancelsJump(1, 1, 0.9f, true, false, true, false));
  EXPECT_FALSE(mr::cancelsJump(0, 1, 0.9f, true, false, false, true));
  EXPECT_TRUE(mr::cancelsJump(0, 1, 0.9f, true, true, true, true));
}

TEST(MovementRules, StickCrossingHalfIsAPressOrRelease) {
  struct Case {
    float last, now;
    bool call, down, right;
  };
  const Case cases[] = {
      {0, 1, true, true, true},     {0, -0.6f, true, true, false}, {1, 0.2f, true, false, true},
      {-1, 0.5f, true, false, false}, {0.4f, 0.5f, false, false, false},
      {-1, 1, false, false, false},  // full left to full right in one frame: nothing
      {1, -1, false, false, false},  {0.8f, 0.9f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.last << " -> " << c.now);
    auto call = mr::stickEdge(c.now, c.last);
    ASSERT_EQ(call.has_value(), c.call);
    if (call) {
      EXPECT_EQ(call->down, c.down);
      EXPECT_EQ(call->right, c.right);
    }
  }
}

TEST(MovementRules, JustJumpedMarkDecaysToTenInAboutHalfASecond) {
  float t = mr::kJustJumped;
  int steps = 0;
  while (t > 10 && steps < 100) {
    t = mr::decayJumpMark(t, 0.02f);
    ++steps;
  }
  EXPECT_EQ(steps, 23);  // 0.46 s: 100 - 23 x 4 = 8
  EXPECT_EQ(mr::decayJumpMark(t, 0.02f), t) << "stops once at or below 10";
  EXPECT_EQ(mr::decayJumpMark(0.1f, 0.02f), 0.1f) << "ordinary coyote times are left alone";
}

TEST(MovementRules, JumpForceSplitsBetweenForwardAndUp) {
  // A tap (share 0.2): 0.8 forward, a little over 1 up; a crouch of 0.4 x charge time: all up, 4/3.
  EXPECT_FLOAT_EQ(mr::jumpShare(10.01, 10, 0.5f), 0.22f);
  EXPECT_FLOAT_EQ(mr::jumpShare(10.2, 10, 0.5f), 0.6f);
  EXPECT_EQ(mr::jumpShare(11, 10, 0.5f), 1.0f);
  Vec2 tap = mr::jumpForce(2000, 1, 0.2f);
  EXPECT_FLOAT_EQ(tap.x, 1600);
  EXPECT_NEAR(tap.y, 2026.67f, 0.01f);
  Vec2 straight = mr::jumpForce(2000, -1, 1);
  EXPECT_FLOAT_EQ(straight.x, 0);
  EXPECT_NEAR(straight.y, 2666.67f, 0.01f);
  EXPECT_FLOAT_EQ(mr::jumpForce(2000, -1, 0.5f).x, -1000) << "the facing sign carries over";
}

TEST(MovementRules, RepeatedWallJumpsFromOneSideLoseTheirLift) {
  const float expected[] = {1, 1, 0.8f, 0.2f, 0, 0};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(mr::wallJumpLift(i), expected[i], 1e-6f);
  }
}

TEST(MovementRules, WallSlideSlowsLessAsItGoesOn) {
  Vec2 speeds{0.4f, 0.8f};
  EXPECT_FLOAT_EQ(mr::wallSlideFactor(0, speeds), 0.4f);
  EXPECT_FLOAT_EQ(mr::wallSlideFactor(0.2f, speeds), 0.4f);
  EXPECT_NEAR(mr::wallSlideFactor(1, speeds), 0.56f, 1e-6f);
}

TEST(MovementRules, GroundPoundNeedsMoreThanASecondOfHoldBetweenBothInputs) {
  EXPECT_FALSE(mr::poundsGround(0.5f, 0.5f));
  EXPECT_TRUE(mr::poundsGround(0.6f, 0.5f));
  EXPECT_FALSE(mr::poundsGround(3, 0)) << "each input counts at most a second";
  EXPECT_TRUE(mr::poundsGround(3, 0.1f));
}

TEST(MovementRules, FlipSearchStepsThroughTheWall) {
  // A wall whose far side is `depth` beyond the first test point, seen by a circle of 0.4.
  auto search = [](float xScale, float depth) {
    return mr::flipOffset(xScale, [=](float dx) { return std::fabs(dx) < depth + 0.4f; });
  };
  // Tests at 0.25, 0.75, ... 2.75 touch a 2.56-deep wall, 3.25 is clear: 3.25 + 0.5.
  ASSERT_TRUE(search(1, 2.56f).has_value());
  EXPECT_FLOAT_EQ(*search(1, 2.56f), 3.75f);
  EXPECT_FLOAT_EQ(*search(-1, 2.56f), -3.75f);
  EXPECT_FLOAT_EQ(*mr::flipOffset(1, [](float) { return false; }), 0.75f) << "a clear first test";
  // The last test that may touch is at 4.75, so a wall reaching 4.3 beyond is crossed and one
  // reaching 4.4 is not.
  EXPECT_FLOAT_EQ(*search(1, 4.3f), 5.25f);
  EXPECT_FALSE(search(1, 4.4f).has_value()) << "still inside 5 units out: no other side";
}

TEST(MovementRules, BounceReflectsOffRoundedNormals) {
  struct Case {
    Vec2 dir, normal, out;
  };
  const Case cases[] = {
      {{1, -1}, {0, 1}, {1, 1}},              // floor
      {{1, 1}, {-1, 0}, {-1, 1}},             // wall on the right
      {{1, 1}, {0.02f, -0.99f}, {1, -1}},     // ceiling, normal slightly off
      {{1, -1}, {0.5f, 0.866f}, {1, 1}},      // 0.5 rounds to the even 0
      {{1, -1}, {-0.71f, 0.71f}, {-3, 3}},    // diagonal: reflected and lengthened
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.normal.x << "," << c.normal.y);
    Vec2 r = mr::reflectBounce(c.dir, c.normal);
    EXPECT_FLOAT_EQ(r.x, c.out.x);
    EXPECT_FLOAT_EQ(r.y, c.out.y);
  }
}

TEST(LookRules, FirstMatchingRuleDecides) {
  struct Case {
    const char* name;
    bool walking, crouching, perched, ballDrop, gliding, charging, canFlip, cancel;
    int sprite;
    bool walkFrame, changeSound;
    const char* sound;
  };
  const Case cases[] = {
      {"flip wall beats a perch", false, true, true, false, false, true, true, true, lr::kFlipWall, false, true, "slide"},
      {"perch", false, false, true, false, false, false, false, false, lr::kWallPerch, false, true, "slide"},
      {"charging leaves the sound", false, true, false, true, true, true, false, true, lr::kSuperCharge, false, false, ""},
      {"cancelled", false, true, false, false, false, false, false, true, lr::kCancel, false, false, ""},
      {"walking", true, false, false, false, false, false, false, false, lr::kStand, true, true, "walk"},
      {"standing", false, false, false, false, true, false, false, false, lr::kStand, false, true, ""},
      {"gliding", false, true, false, true, true, false, false, false, lr::kGlide, false, true, "glide"},
      {"ball drop", false, true, false, true, false, false, false, false, lr::kBallDrop, false, true, ""},
      {"crouch", true, true, false, false, false, false, false, false, lr::kCrouch, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lr::Look l = lr::pickLook(c.walking, c.crouching, c.perched, c.ballDrop, c.gliding, c.charging, c.canFlip, c.cancel);
    EXPECT_EQ(l.sprite, c.sprite);
    EXPECT_EQ(l.walkFrame, c.walkFrame);
    EXPECT_EQ(l.changeSound, c.changeSound);
    if (c.changeSound) {
      EXPECT_EQ(l.sound, c.sound);
    }
  }
}

TEST(LookRules, WalkFramesFollowTheClockAndTiltAngles) {
  EXPECT_EQ(lr::walkFrame(0.49, 0.5f), 0);
  EXPECT_EQ(lr::walkFrame(0.5, 0.5f), 1);
  EXPECT_EQ(lr::walkFrame(0.99, 0.5f), 1);
  EXPECT_EQ(lr::walkFrame(1.0, 0.5f), 0);
  EXPECT_EQ(lr::walkFrame(1001.7, 0.5f), 1);
  EXPECT_NEAR(lr::directionAngle({0, 1}), 0, 1e-4f);
  EXPECT_NEAR(lr::directionAngle({1, 0}), 90, 1e-4f);
  EXPECT_NEAR(lr::directionAngle({1, 1}), 45, 1e-4f);
  EXPECT_NEAR(lr::directionAngle({-1, 1}), 315, 1e-4f);
  EXPECT_NEAR(lr::directionAngle({-1, -1}), 225, 1e-4f);
  EXPECT_FLOAT_EQ(lr::facingAngle(45, -1), 225);
  EXPECT_FLOAT_EQ(lr::facingAngle(45, 1), 45);
  EXPECT_FLOAT_EQ(lr::facingAngle(0, -1), 0) << "upright stays upright";
  EXPECT_FLOAT_EQ(lr::facingAngle(-30, -1), -30);
}

}  // namespace
}  // namespace spire
