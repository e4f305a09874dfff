#pragma once
// The line drawn along the globe between two locations: straight-line samples from origin to
// target pushed out onto a sphere `offset` above the surface, about one point per 0.1 of
// straight distance, the last sample landing on the target. Pure; globe space.
#include <vector>

#include "platform/math/vec.h"

namespace spire {

// normalized(pos) * (radius + offset); a zero direction gives the top of the sphere.
Vec3 spherize(Vec3 pos, float radius, float offset);

// Two locations at one point give that single point (the step would be infinite); a distance
// too large to step through gives no points (logged).
std::vector<Vec3> surfaceLine(Vec3 origin, Vec3 target, float radius = 1, float offset = 0.2f);

}  // namespace spire
