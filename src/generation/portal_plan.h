#pragma once
// Which big-treasure markers of a field become portals, and to which scene. Pure logic: the
// field generator walks its floor's marker cells in row order once the floor is planned, so the
// answer follows the seed alone, not the order in which the streaming reaches the cells.
//
// Rule, marker by marker from the bottom row up: a marker closer than minDistance rows above the
// last portal is a near miss (big treasure, and the next portal may come one row sooner);
// otherwise, while names are left, it gets a name drawn from those left and becomes the last
// portal; once all names are used, markers get big treasure.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/math/vec.h"

namespace spire {

struct portalPlan {
  struct marker {
    Vec2i cell;         // column, absolute row
    std::string level;  // empty: big treasure
  };
  std::vector<marker> markers;
  int32_t lastPortalFloor = 0;  // as the walk left it

  // The decision for a cell, or nullptr when the cell has no marker.
  const marker* find(Vec2i cell) const;
  int32_t portalCount() const;
};

// `names` is consumed: what is left are the names no marker took.
portalPlan planPortals(const std::vector<Vec2i>& markerCells, std::vector<std::string>& names, int32_t minDistance,
                       int32_t lastPortalFloor, Random& rng);

}  // namespace spire
