/*
 * Folds the colliders into one set of opening bits, where each later visit can override the bits
 * before it; with no collider in the layer range, nothing is open.
 */
#include "generation/tile_openings.h"

#include "platform/tiled/importer.h"

namespace spire {

using O = openings;

openings measureOpenings(size_t colliderCount, const std::function<int32_t(size_t)>& layerOf,
                         const std::function<bool(size_t, Vec2)>& solidAt, const Vec2 (&probes)[6]) {
  static constexpr O dirs[6] = {O::topright, O::right, O::bottomright, O::bottomleft, O::left, O::topleft};
  O open = O::none;
  for (size_t c = colliderCount; c-- > 0;) {
    const int32_t layer = layerOf(c);
    if (layer < 0 || layer > kLastShapePhysicsLayer) continue;
    for (int i = 0; i < 6; ++i) {
      const bool inside = solidAt(c, probes[i]);
      if (layer == kBlockerPhysicsLayer) {
        if (inside) open &= ~dirs[i];
      } else if (!inside) {
        // A probe outside one solid collider opens its direction even when it lies inside another.
        open |= dirs[i];
      }
    }
  }
  return open;
}

tiled::ImportOptions tileSetImportOptions() {
  tiled::ImportOptions o;
  o.leadingPhysicsLayers = {kBlockerPhysicsLayer};
  return o;
}

}  // namespace spire
