// A scene's area kept whole in view on every screen shape: the view covers the area and its
// margin on both axes, and is tight on one of them (no wasted zoom-out).
#include <gtest/gtest.h>

#include <cmath>

#include "view/fit_camera_to_area.h"

namespace spire {
namespace {

TEST(FitCamera, TheAreaStaysWholeAndTightOnTallAndWideScreens) {
  const Vec2 maze{31, 21};
  const float margin = 1;
  for (float aspect : {0.45f, 540.0f / 960, 1.0f, 31.0f / 21, 1280.0f / 720, 2.2f}) {
    SCOPED_TRACE(aspect);
    const float half = fitCameraToArea::sizeToFit(maze, margin, aspect);
    const float halfW = half * aspect;
    EXPECT_GE(halfW + 1e-4f, maze.x / 2 + margin) << "cut at the sides";
    EXPECT_GE(half + 1e-4f, maze.y / 2 + margin) << "cut at the top or bottom";
    const bool tight = std::abs(halfW - (maze.x / 2 + margin)) < 1e-3f || std::abs(half - (maze.y / 2 + margin)) < 1e-3f;
    EXPECT_TRUE(tight);
  }
}

}  // namespace
}  // namespace spire
