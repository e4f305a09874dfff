// stageFraming::fit: the stage lands whole inside the given part of the view, centred, for tall
// and wide windows alike; a region with no area falls back to the whole view.
#include <gtest/gtest.h>

#include <cmath>

#include "view/stage_framing.h"

namespace spire {
namespace {

TEST(StageFraming, TheStageFitsCentredInsideItsRegion) {
  const Rect stage{-12, -1.28f, 24, 14};
  struct Case { const char* name; Rect region; float aspect; } cases[] = {
      {"portrait band", {0.02f, 0.5f, 0.96f, 0.3f}, 540.0f / 960},
      {"landscape left half", {0.02f, 0.06f, 0.46f, 0.72f}, 1280.0f / 720},
      {"very wide", {0.02f, 0.06f, 0.46f, 0.72f}, 3},
      {"square, whole view", {0, 0, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = stageFraming::fit(stage, c.region, c.aspect);
    const float h = 2 * f.orthographicSize, w = h * c.aspect;
    // The stage's corners in viewport fractions.
    auto vx = [&](float x) { return (x - f.centre.x) / w + 0.5f; };
    auto vy = [&](float y) { return (y - f.centre.y) / h + 0.5f; };
    const float eps = 1e-4f;
    EXPECT_GE(vx(stage.x), c.region.x - eps);
    EXPECT_LE(vx(stage.x + stage.width), c.region.x + c.region.width + eps);
    EXPECT_GE(vy(stage.y), c.region.y - eps);
    EXPECT_LE(vy(stage.y + stage.height), c.region.y + c.region.height + eps);
    // Tight along one side at least, and centred on the region.
    const bool tight = std::abs(vx(stage.x + stage.width) - vx(stage.x) - c.region.width) < eps ||
                       std::abs(vy(stage.y + stage.height) - vy(stage.y) - c.region.height) < eps;
    EXPECT_TRUE(tight);
    EXPECT_NEAR(vx(stage.center().x), c.region.center().x, eps);
    EXPECT_NEAR(vy(stage.center().y), c.region.center().y, eps);
  }
  const auto none = stageFraming::fit(stage, {0.3f, 0.3f, 0, 0.5f}, 1);
  const auto whole = stageFraming::fit(stage, {0, 0, 1, 1}, 1);
  EXPECT_EQ(none.orthographicSize, whole.orthographicSize);
  EXPECT_EQ(none.centre, whole.centre);
  EXPECT_TRUE(std::isfinite(stageFraming::fit(stage, {0, 0, 1, 1}, 0).orthographicSize));
}

}  // namespace
}  // namespace spire
