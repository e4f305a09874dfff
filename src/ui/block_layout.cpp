#include "ui/block_layout.h"

#include "platform/math/mathf.h"

namespace spire::blockLayout {

Vec3 shownPosition(Vec2 blockSize, Vec2i grid, int col, int row) {
  float x = blockSize.x * float(col - grid.x / 2);
  float y = blockSize.y * float(row - grid.y / 2);
  if (row % 2 == 1) x += blockSize.x * 0.5f;
  return {x, y, 0};
}

Vec3 hiddenPosition(Vec2 blockSize, Vec2i grid, int col, int row, float screenHeight) {
  Vec3 p = shownPosition(blockSize, grid, col, row);
  // A middle row (exactly one half) rounds to the even side, 0, and leaves downward.
  float h = mathf::roundHalfEven((float(row) + 0.5f) / float(grid.y));
  p.y = h * 2.5f * screenHeight - screenHeight;
  return p;
}

std::vector<Vec2i> coveredCells(Vec2i pos, float width, float blockWidth, int columns) {
  std::vector<Vec2i> out;
  if (blockWidth <= 0) return out;  // a zero block would never use up the width
  float w = width;
  for (int k = 0; w > 0 && pos.x + k < columns; ++k) {
    out.push_back({pos.x + k, pos.y});
    w -= blockWidth;
  }
  return out;
}

float blockDelay(Vec2i grid, int col, int row) {
  float a = float(col) / float(grid.x), b = float(row) / float(grid.y);
  return a * a + b * b;
}

float flightFraction(float timer, float transitionTime, float delay, bool on) {
  float x = timer * 2.5f / transitionTime - delay;
  return mathf::clamp01(on ? 1 - x : x);
}

int wrapIndex(int i, int n) {
  if (n <= 0) return 0;
  int r = i % n;
  return r < 0 ? r + n : r;
}

}  // namespace spire::blockLayout
