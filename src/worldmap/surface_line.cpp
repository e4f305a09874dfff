#include "worldmap/surface_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace spire {

Vec3 spherize(Vec3 pos, float radius, float offset) {
  float len = pos.length();
  Vec3 dir = len > 1e-12f ? pos * (1.0f / len) : Vec3::up();
  return dir * (radius + offset);
}

std::vector<Vec3> surfaceLine(Vec3 origin, Vec3 target, float radius, float offset) {
  const float d = Vec3::distance(origin, target);
  debugLog::info("worldMap: line of length " + std::to_string(d));
  if (!std::isfinite(d)) {
    debugLog::error("worldMap: a location lies at no finite place; its line is left out");
    return {};
  }
  if (d < 1e-6f) return {spherize(origin, radius, offset)};
  // Far more points than any globe needs would mean the step no longer moves t in floats.
  constexpr float kMaxPoints = 100000;
  if (d / 0.1f > kMaxPoints) {
    debugLog::error("worldMap: two locations lie too far apart for a line; it is left out");
    return {};
  }
  // t accumulates in floats: a pair 1 apart gives 11 samples, 0.5 apart 7 (the last past 1,
  // clamped onto the target).
  const float step = 0.1f / d, end = step + 1;
  std::vector<Vec3> out;
  for (float t = 0; t <= end; t += step) {
    float c = std::clamp(t, 0.0f, 1.0f);
    out.push_back(spherize(origin + (target - origin) * c, radius, offset));
  }
  return out;
}

}  // namespace spire
