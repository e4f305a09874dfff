#pragma once
// The one rule that measures a tile template's openings from its colliders. The generator's
// loading asks it about imported copies (points in the world), tools and tests about map files
// (points in map pixels); each hands in its own "solid at this point" test.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "generation/level_generator_helper.h"
#include "platform/math/vec.h"

namespace spire {

namespace tiled {
struct Map;
struct Layer;
struct ImportOptions;
}  // namespace tiled

// Physics layers of tile colliders: 0, 2, 3 and 4 are solid shape, 1 marks blockers, and
// colliders above 4 (flip walls, hazards) are not part of the shape.
inline constexpr int32_t kBlockerPhysicsLayer = gameLayers::kBlocker;
inline constexpr int32_t kLastShapePhysicsLayer = gameLayers::kLastShape;

// Colliders in hierarchy order, visited last to first: a solid collider opens each direction
// whose probe point lies outside it, a blocker closes each direction whose probe lies inside, so
// a blocker only overrides colliders that come after it. solidAt(i, p): is p inside collider i.
openings measureOpenings(size_t colliderCount, const std::function<int32_t(size_t)>& layerOf,
                         const std::function<bool(size_t, Vec2)>& solidAt, const Vec2 (&probes)[6]);

// Import settings for tile-set maps: the blocker collision child comes first in each layer, so
// that it overrides the solid shape of the same layer.
tiled::ImportOptions tileSetImportOptions();

}  // namespace spire
