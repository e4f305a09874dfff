#pragma once
// The level-select map's two rules, apart from its component: stepping through the markers with
// wrap-around, and the camera's glide toward the selected one. Pure.
#include "platform/math/vec.h"

namespace spire {

// index + dir, wrapped into 0 .. count - 1 (below 0 the last, at or past the count the first);
// 0 when there are no markers.
int wrapLevelIndex(int index, int dir, int count);

// One frame of the glide: from `at` toward `to` by `speed` (0.5 covers half the distance).
Vec2 glideStep(Vec2 at, Vec2 to, float speed);

}  // namespace spire
