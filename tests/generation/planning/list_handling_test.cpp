// The floor list's handling high up the tower: a climb planned by the planner and by a plain
// reference (the list shuffled tile by tile, each pick a linear search and a next-to-last move)
// gives the same floors, the same lists and the same generator state.
#include <gtest/gtest.h>

#include "generation/floor_sequence.h"
#include "generation/tile_sets.h"
#include "platform/core/log.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;

// Sets just the fields that the search in pick matches on, plus the id that the comparison
// reports.
H::tile makeTile(int id, O open, bool base) {
  H::tile t(nullptr, false);
  t.id = id;
  t.open = open;
  t.baseTile = base;
  return t;
}

// Plans with the list handled the plain way; the routing is the planner's own.
class referencePlanner : public floorPlanner {
 public:
  // Works on a copy of the list and assigns it back at the end, so the order left by this floor's
  // shuffle and picks carries over to the next. The shuffle, the routes and the picks share one
  // generator, so they must run in the planner's order or later draws shift.
  tileGrid generateMap(Vec2i size, tileList& list) override {
    Random& r = rng();
    std::vector<tile> tiles = list.tiles();
    shuffler::shuffle(tiles, r);
    planGrid plan(size.x, size.y);
    floorSettings& floor = activeFloor();
    for (int32_t i = 0; i < floor.mainPathAmount; ++i) generateRoute(plan, i == 0);
    for (int32_t i = 0; i < floor.horizontalBranchAmount; ++i) routeHorizontalBranch(plan, maxHorizontal);
    for (int32_t i = 0; i < floor.roomAmount; ++i) routeRoom(plan, 2);
    routeSidePaths(plan);
    tileGrid result = pick(plan, tiles);
    list.assign(tiles);
    return result;
  }

 private:
  // Chooses a tile for each cell of the routed plan. It also changes its arguments: row 0 of plan
  // gains openings, and tiles is reordered after each pick.
  tileGrid pick(planGrid& plan, std::vector<tile>& tiles) {
    Random& r = rng();
    const int32_t W = plan.width, Hh = plan.height, n = static_cast<int32_t>(tiles.size());
    tileGrid result(W, Hh);
    // Carries the upward openings in the previous map's top row into row 0. A topright at column 2
    // becomes a bottomleft at column 3, while a topleft at column 3 becomes a bottomright at
    // column 3.
    if (!currentMap.empty()) {
      const int32_t top = currentMap.height - 1;
      for (int32_t x = 0; x < W; ++x) {
        if (x > 0 && hasFlag(currentMap.at(x - 1, top).open, O::topright)) plan.at(x, 0).open |= O::bottomleft;
        if (hasFlag(currentMap.at(x, top).open, O::topleft)) plan.at(x, 0).open |= O::bottomright;
      }
    }
    int32_t first = 0, last = 0;
    for (int32_t x = 0; x < W; ++x)
      if (plan.at(x, 0).open != O::none) {
        if (first == 0) first = x;
        last = x;
      }
    // With no open column or just one, first equals last and there is nothing to connect.
    if (first != last) connectRateHorizontal(plan, 0, first, last);

    // bag may return null. A missing bag then counts as false and draws nothing.
    boolBag* useMapTiles = activeFloor().probability.bag("useMapTiles");
    boolBag* extrudeTiles = activeFloor().probability.bag("extrudeTiles");
    // The scan order, rows upwards and columns from right to left, is part of the result: each
    // pick can use up draws and reorders the list that the next pick searches.
    for (int32_t y = 0; y < Hh; ++y)
      for (int32_t x = W - 1; x >= 0; --x) {
        const tile& cell = plan.at(x, y);
        tileInstance& out = result.at(x, y);
        if (cell.room) {
          out = tileInstance();
          out.flipped = cell.flipped;
          if (cell.roomOrigin) {
            // Must be read before Next, because an empty bag still returns a default room, which
            // must not be stored as room data.
            const bool anyRoom = !roomBag.empty();
            room drawn = roomBag.Next(r);
            if (anyRoom) out.roomData = drawn;
          }
          continue;
        }
        O needed = cell.open;
        if (y > 0) {
          // Finds the lower-left neighbour on the staggered grid: for (3, 2) it is column 2 and
          // for (3, 1) column 3. The lower-right neighbour is one column further on.
          const int32_t bl = x + (y % 2) - 1;
          if (bl >= 0 && hasFlag(plan.at(bl, y - 1).open, O::topright)) needed |= O::bottomleft;
          if (bl + 1 < W && hasFlag(plan.at(bl + 1, y - 1).open, O::topleft)) needed |= O::bottomright;
        }
        if (x > 0 && hasFlag(plan.at(x - 1, y).open, O::right)) needed |= O::left;
        if (x + 1 < W && hasFlag(plan.at(x + 1, y).open, O::left)) needed |= O::right;
        // The short circuit matters: a cell that needs no opening takes no value from the
        // useMapTiles bag, so its cursor and the generator stay put.
        const bool baseOnly = needed != O::none && !(useMapTiles && useMapTiles->Next(r));

        // k records which search succeeded and ends up in debugName. With n = 6, an exact match at
        // slot 2 gives 2, a tile with extra openings at slot 2 gives 8, and no fit gives 13. The
        // exact search skips slot 0, and the second search ignores baseOnly.
        int32_t k = -1, at = -1;
        for (int32_t i = 1; i < n && at < 0; ++i)
          if (tiles[i].open == needed && (!baseOnly || tiles[i].baseTile)) k = at = i;
        for (int32_t i = 0; i < n && at < 0; ++i)
          if (hasFlag(tiles[i].open, needed)) {
            at = i;
            k = n + i;
          }
        if (at < 0) {
          k = 2 * n + 1;
          // Falls back to slot 1, or to slot 0 when the list has one tile. The list must not be
          // empty, as n is the divisor.
          at = 1 % n;
        }
        // A copy, since MoveToEnd below reorders the vector this tile comes from.
        const tile chosen = tiles[at];
        out = tileInstance(chosen, cell.path);
        out.extruded = extrudeTiles && extrudeTiles->Next(r);
        out.debugName = std::to_string(k) + " " + (chosen.flipped ? "[FLIPPED]" : "") + H::toString(chosen.open) +
                        (k > n ? " SUBOPTIMAL" : "") + " " + cell.info();
        MoveToEnd(tiles, chosen);
      }
    return result;
  }
};

TEST(ListHandling, AClimbMatchesThePlainReferenceFloorForFloor) {
  const O LR = O::left | O::right, bottom = O::bottomleft | O::bottomright;
  // No base tile opens every way, so the second map set's floors also meet cells nothing fits.
  tileSetLists base;
  base.allTiles = {{makeTile(1, O::none, true), makeTile(2, LR, true), makeTile(3, LR | O::top, true),
                    makeTile(4, LR | bottom, true), makeTile(5, O::top | bottom, true), makeTile(6, O::right, true)},
                   {makeTile(10, O::top | LR | bottom, false), makeTile(11, O::right | O::topleft, false)},
                   {makeTile(20, O::left | O::topright, false), makeTile(21, LR, false)}};
  H::floorSettings settings;
  settings.sidePathAmount = 8;
  settings.roomAmount = 1;
  settings.horizontalBranchAmount = 1;
  settings.probability.connectRateHorizontal = 0.3f;
  settings.probability.connectRateVertical = 0.3f;
  settings.probability.useMapTiles = 0.6f;
  settings.probability.extrudeTiles = 0.2f;
  H::room small;
  small.size = {2, 2};

  for (int seed : {1, 7}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    LogCapture quiet;
    floorPlanner planner;
    referencePlanner reference;
    // Separate generators with the same seed: one extra draw on either side throws off what
    // follows and shows up in a later floor.
    Random r1(seed), r2(seed);
    planner.setRandom(r1);
    reference.setRandom(r2);
    planner.currentFloor = settings;
    reference.currentFloor = settings;
    planner.roomBag.Add(small);
    reference.roomBag.Add(small);
    // Each climb needs its own lists, because planning reorders them and the climb makes them
    // longer.
    tileSetLists lists1 = base, lists2 = base;
    floorSequence climb1(planner, lists1), climb2(reference, lists2);
    for (int k = 0; k < 120; ++k) {
      SCOPED_TRACE(testing::Message() << "floor " << k);
      const floorPlanner::tileGrid& a = climb1.next();
      const floorPlanner::tileGrid& b = climb2.next();
      ASSERT_EQ(a.cells.size(), b.cells.size());
      for (size_t i = 0; i < a.cells.size(); ++i) {
        const H::tileInstance &x = a.cells[i], &y = b.cells[i];
        // debugName is compared first because it includes the search index, so it can expose a
        // different route to the same tile.
        ASSERT_EQ(x.debugName, y.debugName) << "cell " << i;
        ASSERT_EQ(x.tileId, y.tileId) << "cell " << i;
        ASSERT_EQ(x.path, y.path) << "cell " << i;
        ASSERT_EQ(x.extruded, y.extruded) << "cell " << i;
        ASSERT_EQ(x.room, y.room) << "cell " << i;
        ASSERT_EQ(x.roomData.has_value(), y.roomData.has_value()) << "cell " << i;
      }
    }
    for (size_t s = 0; s < lists1.allTiles.size(); ++s) EXPECT_TRUE(lists1.allTiles[s] == lists2.allTiles[s]) << "list " << s;
    // List 1 starts with 2 tiles and ends with 362, having gained the 6 base tiles on 60 of the
    // 120 floors. That growth is what puts the planner's list handling to the test.
    EXPECT_EQ(lists1.allTiles[1].size(), 2u + 60u * 6u);
    // Also catches a difference in draws made too late to alter a compared floor.
    EXPECT_EQ(r1.nextU32(), r2.nextU32());
  }
}

}  // namespace
}  // namespace spire
