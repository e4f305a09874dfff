// The rig's follow step on plain numbers: the vertical band, the floating window, smoothing,
// nudges, snapping and holding.
#include <gtest/gtest.h>

#include "view/camera_follow.h"

namespace spire {
namespace {

constexpr float kDt = 1.0f / 60;

struct Follow : ::testing::Test {
  cameraSettings s;
  cameraFollow f;
  AnimationCurve linear = AnimationCurve::linear(0, 0, 1, 1);
  Vec3 rig{0, 0, -100};
  float size = 5;  // the view is 10 units tall

  void SetUp() override { f.reset(s, rig); }
  // One step with the target at `p`; the rig moves to the result.
  Vec3 step(Vec3 p, Vec2 velocity = {}, float maxSpeed = 10, float dt = kDt) {
    cameraTargetState t{p, velocity, maxSpeed};
    cameraViewState v{rig, size};
    rig = f.step(s, t, v, v.viewportY(f.aimPoint(p).y), linear, dt);
    return rig;
  }
};

TEST_F(Follow, TheBandMovesTheGoalOnlyWhenThePlayerLeavesIt) {
  // h = 10; the offset (-0.1) is added to every new goal, the band correction only outside.
  struct Case {
    float viewport, goalY;
  } cases[] = {
      {0.25f, -0.1f}, {0.2f, -0.1f}, {0.3f, -0.1f},  // inside (ends included): previous goal y
      {0.35f, 0.4f},                                 // 5 % above: up by 0.05 x 10
      {0.1f, -1.1f},                                 // 10 % below: down by 0.1 x 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewport);
    f = {};
    rig = {0, 0, -100};
    f.reset(s, rig);
    Vec3 out = step({0, (c.viewport - 0.5f) * 10, 0});
    EXPECT_NEAR(f._cameraGoal.y, c.goalY, 1e-4);
    EXPECT_NEAR(out.y, c.goalY, 1e-4) << "y is applied in the same frame";
    EXPECT_NE(out.x, f._cameraGoal.x) << "only x eases";
  }
}

TEST_F(Follow, ATurnSoonAfterATurnGivesTheWideWindow) {
  step({10, 0, 0});
  step({9, 0, 0});  // turn left: a 5-unit window ahead of the player
  ASSERT_TRUE(f._horizontalFloatingBounds);
  EXPECT_FLOAT_EQ(f._horizontalFloatingBounds->Minimum, 4);
  EXPECT_FLOAT_EQ(f._horizontalFloatingBounds->Maximum, 9);
  step({3.9f, 0, 0});  // out of it: dropped, smoothing restarted
  EXPECT_FALSE(f._horizontalFloatingBounds);
  EXPECT_FLOAT_EQ(f._currentSmoothTime, s.smoothTimeBase - kDt * s.smoothDecreaseRate);

  struct Case {
    float turnAt, width;
  } cases[] = {{4.5f, 18}, {30, 5}};  // centre 7 is near the last one (6.5); 32.5 is not
  cameraFollow saved = f;
  Vec3 savedRig = rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnAt);
    f = saved;
    rig = savedRig;
    step({c.turnAt, 0, 0});
    ASSERT_TRUE(f._horizontalFloatingBounds);
    EXPECT_NEAR(f._horizontalFloatingBounds->Maximum - f._horizontalFloatingBounds->Minimum, c.width, 1e-4);
  }
}

TEST_F(Follow, SmoothingTightensFromItsBaseToItsFloorInOneSecond) {
  for (int i = 1; i <= 90; ++i) {
    step({0.1f * float(i), 0, 0});
    if (i == 30) {
      EXPECT_NEAR(f._currentSmoothTime, 0.12f, 1e-4);
    }
    if (i == 60) {
      EXPECT_NEAR(f._currentSmoothTime, 0.02f, 1e-4);
    }
  }
  EXPECT_FLOAT_EQ(f._currentSmoothTime, s.minimumSmoothTime);
}

TEST_F(Follow, NudgesStackHalfTheRunningOneAndFollowTheCurve) {
  f.addScreenNudge({0, 2}, 0.5f);
  f.addScreenNudge({0, 1}, 0.5f);
  EXPECT_EQ(f.nudgeAmount, (Vec2{0, 2}));
  step({0, 0, 0}, {}, 10, 0.1f);  // the target stands still: the goal keeps its y of 0
  EXPECT_NEAR(rig.y, 2 * 0.8f, 1e-4) << "curve read at 0.4 / 0.5";
  for (int i = 0; i < 6; ++i) step({0, 0, 0}, {}, 10, 0.1f);
  EXPECT_NEAR(rig.y, 0, 1e-4);
  EXPECT_EQ(f.nudgeAmount, (Vec2{}));
}

TEST_F(Follow, FastPlayersLeadTheGoalAndFarTooFastOnesSnapTheRig) {
  struct Case {
    float speed;
    bool snaps;
  } cases[] = {{5, false}, {85, false}, {95, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    f = {};
    rig = {0, 0, -100};
    f.reset(s, rig);
    Vec3 out = step({0, -2.5f, 0}, {c.speed, 0});  // at 25 %: no band correction
    float lead = c.speed > 8 ? c.speed * 0.8f * kDt : 0;
    EXPECT_NEAR(f._cameraGoal.x, 4 + lead, 1e-4);
    EXPECT_EQ(out.x == f._cameraGoal.x, c.snaps);
  }
}

TEST_F(Follow, HoldingEasesTowardTheHeldPoint) {
  f.holdCamera = true;
  f.holdPosition = {6, 3, -100};
  Vec3 out = step({50, 50, 0}, {}, 10, 0.1f);
  EXPECT_NEAR(f._cameraGoal.x, 6 * 0.2f, 1e-4);
  EXPECT_NEAR(out.y, 3 * 0.2f, 1e-4);
}

}  // namespace
}  // namespace spire
