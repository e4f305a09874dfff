/*
 * Walks the marker cells from the bottom row up, left to right within a row, and gives each either
 * a scene name or an empty one.
 */
#include "generation/portal_plan.h"

#include <algorithm>

namespace spire {

const portalPlan::marker* portalPlan::find(Vec2i cell) const {
  for (const marker& m : markers)
    if (m.cell == cell) return &m;
  return nullptr;
}

int32_t portalPlan::portalCount() const {
  return static_cast<int32_t>(std::count_if(markers.begin(), markers.end(), [](const marker& m) { return !m.level.empty(); }));
}

portalPlan planPortals(const std::vector<Vec2i>& markerCells, std::vector<std::string>& names, int32_t minDistance,
                       int32_t lastPortalFloor, Random& rng) {
  std::vector<Vec2i> cells = markerCells;
  std::stable_sort(cells.begin(), cells.end(), [](Vec2i a, Vec2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  portalPlan plan;
  for (Vec2i c : cells) {
    portalPlan::marker m{c, {}};
    if (!names.empty()) {
      // With minDistance 5 and the last portal at 0, a marker in row 3 is too near and lowers the
      // reference to -1; one in row 4 is then exactly 5 away and becomes a portal.
      if (c.y - lastPortalFloor < minDistance) {
        --lastPortalFloor;  // each near miss brings the next portal a row closer
      } else {
        const int32_t k = rng.rangeInt(0, static_cast<int32_t>(names.size()) - 1);
        m.level = names[static_cast<size_t>(k)];
        names.erase(names.begin() + k);
        lastPortalFloor = c.y;
      }
    }
    plan.markers.push_back(std::move(m));
  }
  plan.lastPortalFloor = lastPortalFloor;
  return plan;
}

}  // namespace spire
