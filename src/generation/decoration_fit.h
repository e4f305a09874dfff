#pragma once
// Whether a decoration's box lies inside a tile's solid shape. Pure geometry in one frame (the
// tile's own, unmirrored, at world size): the shape is a set of rings filled by the even-odd rule,
// as a composite collider's paths are.
#include <vector>

#include "platform/math/vec.h"

namespace spire {

using shapeRings = std::vector<std::vector<Vec2>>;

bool shapeContains(const shapeRings& rings, Vec2 p);

// The box [lo, lo + size]: its nine points (corners, edge middles, centre) are inside and no edge
// of the shape crosses it, so a notch between the nine points cannot slip through either.
bool boxInsideShape(const shapeRings& rings, Vec2 lo, Vec2 size);

}  // namespace spire
