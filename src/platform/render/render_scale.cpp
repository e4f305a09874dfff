/*
 * Both functions clamp the cap first and then limit by it, one a ratio, the other a size.
 */
#include "platform/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace spire {

namespace {
float clampCap(float cap) {
  // Caught first because std::clamp would hand NaN back.
  if (!(cap == cap)) return kDefaultMaxPixelRatio;  // NaN
  return std::clamp(cap, kMinPixelRatioCap, kMaxPixelRatioCap);
}
}  // namespace

float cappedPixelRatio(float devicePixelRatio, float maxPixelRatio) {
  if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
  return std::min(devicePixelRatio, clampCap(maxPixelRatio));
}

Vec2 renderPixels(Vec2 points, Vec2 drawable, float maxPixelRatio) {
  if (points.x <= 0 || points.y <= 0) return drawable;
  const float cap = clampCap(maxPixelRatio);
  // Rounded, not truncated: 390 points at 1.5 are 585 pixels whatever the float error.
  const float w = std::max(1.0f, std::round(points.x * cap)), h = std::max(1.0f, std::round(points.y * cap));
  if (drawable.x <= w && drawable.y <= h) return drawable;
  // With 390 x 844 points, 1170 x 2532 drawable pixels and a cap of 2, this gives 780 x 1688.
  return {std::min(w, drawable.x), std::min(h, drawable.y)};
}

}  // namespace spire
