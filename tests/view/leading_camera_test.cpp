// The leading camera: its follow step on plain numbers (direction, lead, windows after a turn,
// the vertical band, tightening smoothing), its shake (about zero, dying away, not raised by a
// smaller one), and the rig on a live world following a moved target and writing the bend
// centre under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "scenes/scene_parts.h"
#include "view/leading_follow.h"
#include "view/multidirectional_leading_camera.h"

namespace spire {
namespace {

constexpr float kDt = 1.0f / 60;

struct Leading : ::testing::Test {
  leadingFollow f;
  Random random{5};
  Vec3 rig{0, 0, -10};
  float size = 5;  // 10 units tall

  void SetUp() override { f.reset(rig); }
  // One frame with the target at `p` (viewport height from the exact orthographic view).
  void frame(Vec3 p, Vec2 velocity = {}, float maxSpeed = 10) {
    cameraTargetState t{p, velocity, maxSpeed};
    cameraViewState v{rig, size};
    f.aim(t, v, v.viewportY(p.y), kDt);
    rig = f.move(rig, kDt, random);
  }
};

TEST_F(Leading, AVerticalMoveCountsAsRightAndAFirstMoveOpensAWindow) {
  frame({0, 1, 0});
  EXPECT_EQ(f._lastHorizontalDirection, 1);
  ASSERT_TRUE(f._horizontalFloatingBounds);
  EXPECT_FLOAT_EQ(f._horizontalFloatingBounds->Minimum, 0);
  EXPECT_FLOAT_EQ(f._horizontalFloatingBounds->Maximum, 1.5f);
  EXPECT_EQ(f._cameraGoal.x, 0) << "inside the window the rig's x holds";
}

TEST_F(Leading, RunningOnItLeadsAheadAndTheSmoothingTightens) {
  float x = 0;
  for (int i = 0; i < 60; ++i) frame({x += 0.1f, 0, 0});
  EXPECT_FALSE(f._horizontalFloatingBounds) << "left the window";
  EXPECT_FLOAT_EQ(f._cameraGoal.x, x + 1.5f) << "the goal leads by the overshoot";
  // The window is left on the 16th frame (1.5 units at 0.1 a frame), which restarts the smoothing.
  EXPECT_NEAR(f._currentSmoothTime, 0.5f - 0.25f * (60 - 15) * kDt, 0.01f) << "tightens from the window's end";
  for (int i = 0; i < 600; ++i) frame({x += 0.1f, 0, 0});
  EXPECT_GT(rig.x, x) << "the rig keeps up, ahead of the target";
  EXPECT_FLOAT_EQ(f._currentSmoothTime, 0.05f) << "never below the minimum";
}

TEST_F(Leading, ATurnHoldsTheViewInAWindowAndASecondTurnSoonAfterWidensIt) {
  float x = 0;
  for (int i = 0; i < 120; ++i) frame({x += 0.1f, 0, 0});
  frame({x -= 0.1f, 0, 0});
  ASSERT_TRUE(f._horizontalFloatingBounds);
  const FloatRange first = *f._horizontalFloatingBounds;
  EXPECT_NEAR(first.Maximum - first.Minimum, 1.5f, 1e-4f);
  const float heldAt = rig.x;
  frame({x -= 0.1f, 0, 0});
  EXPECT_FLOAT_EQ(f._cameraGoal.x, heldAt) << "the goal holds the rig's x";
  // Out of the window to the left, then straight back right: the new window is 3.6 times wider.
  for (int i = 0; i < 30; ++i) frame({x -= 0.1f, 0, 0});
  EXPECT_FALSE(f._horizontalFloatingBounds);
  frame({x += 0.1f, 0, 0});
  ASSERT_TRUE(f._horizontalFloatingBounds);
  EXPECT_NEAR(f._horizontalFloatingBounds->Maximum - f._horizontalFloatingBounds->Minimum, 1.5f * 3.6f, 1e-3f);
}

TEST_F(Leading, OnlyATargetOutsideTheBandMovesTheGoalUpOrDown) {
  struct Case {
    float y, goalY;
  } cases[] = {
      {-1, 0},        // viewport 0.4: inside, the previous goal y
      {2, 0.5f},      // 0.7: 5 % above the top, up by 0.05 x 10
      {-3.5f, -1},    // 0.15: 10 % below the bottom, down by 0.1 x 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    f = {};
    rig = {0, 0, -10};
    f.reset(rig);
    cameraTargetState t{{0, c.y, 0}, {}, 10};
    cameraViewState v{rig, size};
    f.aim(t, v, v.viewportY(c.y), kDt);
    EXPECT_NEAR(f._cameraGoal.y, c.goalY, 1e-4f);
    EXPECT_EQ(f._cameraGoal.z, f.zOffset);
  }
}

TEST_F(Leading, AStillTargetKeepsTheGoalTheRigEasesOnAndStopsOnTheGoal) {
  frame({5, 0, 0});
  frame({10, 0, 0});  // out of the first move's window: a goal ahead
  const Vec3 goal = f._cameraGoal;
  Vec3 before = rig;
  frame({10, 0, 0});
  EXPECT_EQ(f._cameraGoal, goal);
  EXPECT_NE(rig, before) << "still easing";
  f.ScreenShake(0.5f, 10);
  frame({10, 0, 0});
  EXPECT_NE(rig.y, goal.y) << "the shake applies while the rig is not on the goal";
  rig = f._cameraGoal;
  const float timeBefore = f.shakeTime;
  frame({10, 0, 0});
  EXPECT_EQ(rig, f._cameraGoal) << "on the goal: nothing more";
  EXPECT_EQ(f.shakeTime, timeBefore);
}

TEST_F(Leading, TheShakeIsAboutZeroDiesAwayAndASmallerOneChangesNothing) {
  f.ScreenShake(2, 1);
  f.ScreenShake(Vec2{1, 0.5f}, 0.5f);
  EXPECT_EQ(f.shakeAmount, (Vec2{2, 2}));
  EXPECT_EQ(f.shakeTime, 1);
  float lo = 0, hi = 0, sum = 0;
  const int n = 30;
  for (int i = 0; i < n; ++i) {
    const float bound = f.shakeAmount.x;
    Vec2 s = f.shake(kDt, random);
    EXPECT_LE(std::fabs(s.x), bound + 1e-5f);
    lo = std::min(lo, s.x);
    hi = std::max(hi, s.x);
    sum += s.x;
  }
  EXPECT_LT(lo, -0.3f) << "both ways";
  EXPECT_GT(hi, 0.3f);
  EXPECT_LT(std::fabs(sum / n), 0.5f);
  EXPECT_NEAR(f.shakeAmount.x, 2 * (1 - n * kDt), 1e-3f) << "falls with the time left";
  for (int i = 0; i < 60; ++i) f.shake(kDt, random);
  EXPECT_EQ(f.shakeTime, 0);
  EXPECT_EQ(f.shakeAmount, (Vec2{0, 0})) << "spent";
  EXPECT_EQ(f.shake(kDt, random), (Vec2{0, 0}));
  f.ScreenShake(0.1f, 0.5f);
  float most = 0;
  for (int i = 0; i < 20; ++i) most = std::max(most, std::fabs(f.shake(kDt, random).y));
  EXPECT_LE(most, 0.1f) << "a later small shake stays small";
}

TEST(LeadingCamera, OnALiveWorldItFollowsTheTargetAndBendsAboutIt) {
  World world;
  Scene& scene = world.createScene("walk");
  SceneObject& target = scene.createObject("Player");
  target.setTag("Player");
  target.transform().setPosition({600, -50, 0});
  Camera& camera = addMainCamera(scene, 9, Rgba::black());
  camera.transform().setPosition({0, 0, -10});
  auto& rig = camera.object().addComponent<MultidirectionalLeadingCamera>();
  world.frame(kDt);
  EXPECT_EQ(rig._targetTransform.get(), &target) << "found by its tag";
  EXPECT_NEAR(camera.transform().position().x, 600, 0.1f) << "starts on the target";
  EXPECT_EQ(camera.transform().position().z, -10) << "keeping its own depth";
  for (int i = 0; i < 240; ++i) {
    Vec3 p = target.transform().position();
    target.transform().setPosition({p.x + 0.1f, p.y, 0});
    world.frame(kDt);
  }
  const float x = target.transform().position().x;
  EXPECT_NEAR(camera.transform().position().x, x + 1.5f, 1.0f) << "ahead of the player";
  EXPECT_FLOAT_EQ(RenderSystem::globals().getFloat("_BendCenter"), x);
  RenderSystem::globals().clear();
}

}  // namespace
}  // namespace spire
