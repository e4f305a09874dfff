#include "worldmap/sphere_walk.h"

#include <algorithm>
#include <cmath>

#include "worldmap/surface_line.h"

namespace spire {

namespace {
// Some direction at right angles to d (d not zero).
Vec3 sideways(Vec3 d) {
  Vec3 s = Vec3::cross(d, Vec3::up());
  if (s.sqrLength() < 1e-8f) s = Vec3::cross(d, Vec3::right());
  return s.normalized();
}
}  // namespace

Vec3 sphereWalkStep(Vec3 from, Vec3 target, float t, float radius) {
  t = std::clamp(t, 0.0f, 1.0f);
  Vec3 a = spherize(from, radius, 0);
  Vec3 b = spherize(target, radius, 0);
  // Within about 0.8 degrees of opposite the lerp barely leaves the line through the centre.
  if (Vec3::dot(a, b) < -0.9999f * radius * radius) b = sideways(a) * radius;
  return spherize(a + (b - a) * t, radius, 0);
}

bool sphereWalkArrived(Vec3 at, Vec3 target, float radius, float minDistance) {
  return Vec3::distance(spherize(at, radius, 0), spherize(target, radius, 0)) < minDistance;
}

}  // namespace spire
