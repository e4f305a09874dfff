#pragma once
// How the world map's figure walks over the globe, apart from the component: one step toward a
// target with the figure held on a sphere just above the surface. Pure; the figure's parent's
// (the globe's) coordinates.
#include "platform/math/vec.h"

namespace spire {

// One physics step: the straight lerp from `from` toward `target` by `t` (clamped to 0..1),
// pushed back onto the sphere of `radius`. A target exactly opposite would lerp through the
// centre and never turn the figure, so such a step heads for a point a quarter round instead;
// one step off the line is enough for the walk to go on straight.
Vec3 sphereWalkStep(Vec3 from, Vec3 target, float t, float radius);

// Whether a figure at `at` (on the sphere of `radius`) has reached `target` within `minDistance`.
// Compared on the sphere: a tapped surface point lies `radius - 1` below where the figure can
// ever stand, which is more than a precise walk's stop distance.
bool sphereWalkArrived(Vec3 at, Vec3 target, float radius, float minDistance);

}  // namespace spire
