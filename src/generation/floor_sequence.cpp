#include "generation/floor_sequence.h"

#include <algorithm>
#include <deque>

namespace spire {

using H = levelGeneratorHelper;
using O = openings;

const floorSequence::tileGrid& floorSequence::next() {
  const int32_t k = static_cast<int32_t>(floors_.size());
  if (floorList_ && !floorList_->empty())
    planner_.floorInUse = &(*floorList_)[static_cast<size_t>(k % static_cast<int32_t>(floorList_->size()))];
  tileList& tiles = lists_.floorTileList(k);
  tileGrid g;
  if (k == 0) {
    planner_.pathEntrance = -1;
    planner_.mapOffset = 0;
    planner_.currentMap = {};
    g = planner_.planFirstFloor(tiles);
    if (!g.empty()) g.at(0, 0) = H::tileInstance(lists_.startTile, true);
  } else {
    // Floor 1 is planned before the window first moves; later floors once the window has
    // stopped at the previous floor's bottom row.
    planner_.mapOffset = k == 1 ? 0 : (k - 1) * planner_.tileCount.y;
    g = planner_.planNextFloor(tiles);
  }
  planner_.currentMap = g;
  floors_.push_back(std::move(g));
  return floors_.back();
}

mainPathCheck checkMainPath(const std::vector<floorPlanner::tileGrid>& floors) {
  mainPathCheck out;
  if (floors.empty() || floors[0].empty()) {
    out.message = "no floors";
    return out;
  }
  const int W = floors[0].width, Hf = floors[0].height;
  const int rows = Hf * static_cast<int>(floors.size());
  auto cell = [&](int x, int r) -> const H::tileInstance& {
    return floors[static_cast<size_t>(r / Hf)].at(x, r % Hf);
  };
  // Any cell counts, not only cells marked on the path: a second main-path pass leaves no marks,
  // and a floor's bottom row is joined into one corridor of unmarked cells, so the next floor's
  // path may start in another column than the one the last floor's path left by.
  auto walkable = [&](int x, int r) { return x >= 0 && x < W && r >= 0 && r < rows; };
  std::vector<char> seen(static_cast<size_t>(W * rows), 0);
  std::deque<Vec2i> open{{0, 0}};
  seen[0] = 1;
  static constexpr O dirs[6] = {O::topright, O::right, O::bottomright, O::bottomleft, O::left, O::topleft};
  while (!open.empty()) {
    const Vec2i p = open.front();
    open.pop_front();
    out.highestRow = std::max(out.highestRow, p.y);
    if (p.y == rows - 1) {
      out.ok = true;
      out.message = "the climb reaches row " + std::to_string(p.y) + " at column " + std::to_string(p.x);
      return out;
    }
    const H::tileInstance& a = cell(p.x, p.y);
    for (O d : dirs) {
      const Vec2i q = floorPlanner::moveCursor(p, d);
      if (!walkable(q.x, q.y) || seen[static_cast<size_t>(q.y * W + q.x)]) continue;
      const H::tileInstance& b = cell(q.x, q.y);
      if (!a.room && !hasFlag(a.open, d)) continue;
      if (!b.room && !hasFlag(b.open, H::invertOpening(d))) continue;
      seen[static_cast<size_t>(q.y * W + q.x)] = 1;
      open.push_back(q);
    }
  }
  if (std::count(seen.begin(), seen.end(), 1) == 1)
    out.message = "the climb cannot leave the start cell: its tile opens " +
                  H::toString(cell(0, 0).open) + " and no step from it matches on both sides";
  else
    out.message = "the climb stops at row " + std::to_string(out.highestRow) + " of " + std::to_string(rows);
  return out;
}

}  // namespace spire
