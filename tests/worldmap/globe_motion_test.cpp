// The figure's walk over the globe and the timing of a tower's collapse, as pure steps.
#include <gtest/gtest.h>

#include <cmath>

#include "worldmap/sphere_walk.h"
#include "worldmap/surface_line.h"
#include "worldmap/tower_collapse.h"

namespace spire {
namespace {

constexpr float kRadius = 1.065f;  // the figure's sphere: 0.065 above the unit globe
constexpr float kStep = 0.02f;     // the physics step, the walk's lerp factor

// Walks from `from` toward `target` as the figure does; the steps taken, or -1 past the budget.
int walk(Vec3 from, Vec3 target, float minDistance, Vec3* end = nullptr, int budget = 2000) {
  Vec3 at = spherize(from, kRadius, 0);
  for (int i = 1; i <= budget; ++i) {
    at = sphereWalkStep(at, target, kStep, kRadius);
    EXPECT_NEAR(at.length(), kRadius, 1e-4f) << "off the sphere at step " << i;
    if (sphereWalkArrived(at, target, kRadius, minDistance)) {
      if (end) *end = at;
      return i;
    }
  }
  return -1;
}

TEST(SphereWalk, ReachesSurfacePointsPreciselyAndTheFarSideToo) {
  struct Case {
    const char* what;
    Vec3 from, target;
    float minDistance;
  };
  const Case cases[] = {
      // A tapped point lies on the unit globe, 0.065 below any place the figure can stand.
      {"precise walk to a tapped surface point", {0, 0, -1}, {0.6f, 0.0f, -0.8f}, 0.05f},
      {"loose walk to a location", {0, 0, -1}, {0, 1, 0}, 0.2f},
      {"exactly opposite", {0, 0, -1}, {0, 0, 1}, 0.05f},
      {"opposite along the up axis", {0, 1, 0}, {0, -1, 0}, 0.05f},
      {"already there", {1, 0, 0}, {1, 0, 0}, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec3 end;
    const int steps = walk(c.from, c.target, c.minDistance, &end);
    ASSERT_GT(steps, 0) << "the walk never ends";
    EXPECT_LT(Vec3::distance(end.normalized(), c.target.normalized()), c.minDistance);
  }
}

TEST(SphereWalk, AnOppositeTargetStillMovesTheFigureFromTheFirstStep) {
  const Vec3 from = spherize({0, 0, -1}, kRadius, 0);
  const Vec3 next = sphereWalkStep(from, {0, 0, 1}, kStep, kRadius);
  EXPECT_GT(Vec3::distance(from, next), 0.01f);
  // Ordinary steps keep the straight lerp's pace: a fiftieth of the way, pushed onto the sphere.
  const Vec3 side = sphereWalkStep(from, spherize({1, 0, 0}, kRadius, 0), kStep, kRadius);
  EXPECT_NEAR(std::atan2(side.x, -side.z), std::atan2(kStep, 1 - kStep), 1e-4f);
}

TEST(TowerCollapse, FadesAndRubbleInIndexOrder) {
  const Vec2 span{4, 10};
  const struct {
    float timer, fade;
  } fades[] = {{0, 1}, {4, 1}, {7, 0.5f}, {10, 0}, {13, 0}};
  for (const auto& f : fades) {
    SCOPED_TRACE(f.timer);
    EXPECT_NEAR(collapseFade(f.timer, span), f.fade, 1e-6f);
  }
  EXPECT_EQ(collapseFade(2, {3, 3}), 1);  // an empty span is a step, not a division by zero
  EXPECT_EQ(collapseFade(3, {3, 3}), 0);

  const int n = 4;
  // Every piece shows at the start, the first one too.
  for (int i = 0; i < n; ++i) EXPECT_TRUE(rubblePieceShows(i, n, 1)) << i;
  // As the fade falls, the pieces go first to last.
  int prevShown = n;
  for (float r = 1; r >= 0; r -= 0.05f) {
    int shown = 0;
    bool gap = false;
    for (int i = 0; i < n; ++i) {
      if (rubblePieceShows(i, n, r)) ++shown;
      else if (shown > 0) gap = true;  // a gone piece after a shown one
    }
    EXPECT_FALSE(gap) << r;
    EXPECT_LE(shown, prevShown);
    prevShown = shown;
  }
  for (int i = 0; i < n; ++i) EXPECT_FALSE(rubblePieceShows(i, n, 0)) << i;
  EXPECT_FALSE(rubblePieceShows(0, 0, 1));
  EXPECT_FALSE(rubblePieceShows(4, 4, 1));
}

}  // namespace
}  // namespace spire
