/*
 * Steps an index through a list and interpolates between two positions.
 */
#include "worldmap/level_select_rules.h"

#include <algorithm>

namespace spire {

int wrapLevelIndex(int index, int dir, int count) {
  if (count <= 0) return 0;
  int i = index + dir;
  if (i < 0) return count - 1;
  if (i >= count) return 0;
  return i;
}

Vec2 glideStep(Vec2 at, Vec2 to, float speed) {
  // A factor above 1 would overshoot the target.
  const float t = std::clamp(speed, 0.0f, 1.0f);
  return at + (to - at) * t;
}

}  // namespace spire
