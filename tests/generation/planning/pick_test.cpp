// Tile picking: the candidate search, the map/base preference, the list rotation, the joined
// bottom row and room cells.
#include <gtest/gtest.h>

#include "generation/floor_planner.h"
#include "platform/core/log.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;

// The first constructor argument can be null because these tests compare only ids, openings, flags
// and names. Each id is unique within a list, so the id alone tells which template was picked.
H::tile makeTile(int id, O open, bool base = true, bool flipped = false) {
  H::tile t(nullptr, flipped);
  t.id = id;
  t.open = open;
  t.baseTile = base;
  return t;
}

// A fixed seed keeps the picks repeatable. The table passes useMapTiles as 0 or 1, which turns the
// draw between base-only and map templates into a certainty, so each case has one right answer.
struct Picker : floorPlanner {
  Random random{21};
  explicit Picker(float useMapTiles = 1.0f) {
    setRandom(random);
    currentFloor.probability.useMapTiles = useMapTiles;
  }
};

// Each expected name starts with the candidate number k, which counts from 1 and wraps around the
// list of n templates. With n = 3, k = 1 is entry 1, k = 3 is entry 0, k = 4 is entry 1 again, and
// k = 7 = 2n + 1 is entry 1 once more, taken although it does not fit. Entry 0 is therefore the
// last one reached in the first round.
TEST(Pick, CandidateSearchTable) {
  struct Case {
    const char* what;
    O needed;
    float useMapTiles;
    std::vector<H::tile> tiles;
    int chosenId;
    std::string name;
    bool couldNotFind;
  };
  const O LR = O::left | O::right;
  const Case cases[] = {
      {"closed cell takes the first closed template after entry 0", O::none, 1,
       {makeTile(1, O::none), makeTile(2, O::left), makeTile(3, O::none), makeTile(4, O::none)}, 3,
       "2 none ", false},
      {"no closed template after entry 0: entry 0 at k = n, not suboptimal", O::none, 1,
       {makeTile(1, O::left), makeTile(2, O::left), makeTile(3, O::right)}, 1, "3 left ", false},
      {"baseOnly passes over an exact map template", O::left, 0,
       {makeTile(1, O::none), makeTile(2, O::left, false), makeTile(3, O::left)}, 3, "2 left ", false},
      {"baseOnly without an exact base template: the superset pass takes the map template", O::left, 0,
       {makeTile(1, O::none), makeTile(2, O::left, false), makeTile(3, O::right)}, 2,
       "4 left SUBOPTIMAL ", false},
      {"map tiles allowed: the map template matches exactly", O::left, 1,
       {makeTile(1, O::none), makeTile(2, O::left, false), makeTile(3, O::left)}, 2, "1 left ", false},
      {"extra openings found after k = n are suboptimal", LR, 1,
       {makeTile(1, O::none), makeTile(2, LR | O::topleft, true, true), makeTile(3, O::left)}, 2,
       "4 [FLIPPED]right|left|topleft SUBOPTIMAL ", false},
      {"extra openings met at k = n (entry 0) are not", LR, 1,
       {makeTile(1, LR | O::topleft), makeTile(2, O::none), makeTile(3, O::left)}, 1,
       "3 right|left|topleft ", false},
      {"nothing fits: entry 1 after 2n + 1 candidates", O::bottomleft, 1,
       {makeTile(1, O::none), makeTile(2, O::left), makeTile(3, O::right)}, 2, "7 left SUBOPTIMAL ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picker p(c.useMapTiles);
    floorPlanner::planGrid plan(1, 1);
    plan.at(0, 0).open = c.needed;
    // A pick reorders the list it is given, so the search works on a copy and c.tiles keeps the
    // original order for the comparison below.
    tileList tiles(c.tiles);
    LogCapture log;
    const floorPlanner::tileGrid floor = p.pickTiles(plan, tiles);
    const H::tileInstance& cell = floor.at(0, 0);
    EXPECT_EQ(cell.tileId, c.chosenId);
    EXPECT_EQ(cell.debugName, c.name);
    // Checked in both directions: the message must appear when nothing fits, and must stay away
    // when a merely suboptimal template was found.
    EXPECT_EQ(log.contains("COULD NOT FIND TILE: " + H::toString(c.needed)), c.couldNotFind);
    // The pick now stands next to last; the rest keep their order.
    ASSERT_EQ(tiles.size(), c.tiles.size());
    EXPECT_EQ(tiles[tiles.size() - 2].id, c.chosenId);
    std::vector<int> restBefore, restAfter;
    // Dropping the chosen id from both lists leaves the other templates, whose relative order the
    // rotation must not disturb.
    for (const H::tile& t : c.tiles) if (t.id != c.chosenId) restBefore.push_back(t.id);
    for (const H::tile& t : tiles) if (t.id != c.chosenId) restAfter.push_back(t.id);
    EXPECT_EQ(restAfter, restBefore);
  }
}

// The expected lists follow from taking out the first occurrence and putting it back before the
// last remaining element. {5, 1, 5, 2} without its first 5 is {1, 5, 2}, which becomes {1, 5, 5,
// 2}. Picking the last element swaps it with its neighbour, and a list of one stays as it is.
TEST(Pick, MoveToEndUsesTheNextToLastPlaceAndTheFirstOccurrence) {
  struct Case { std::vector<int> list; int t; std::vector<int> expected; };
  const Case cases[] = {
      {{1, 2, 3, 4}, 1, {2, 3, 1, 4}},
      {{1, 2, 3, 4}, 4, {1, 2, 4, 3}},
      {{1, 2, 3, 4}, 3, {1, 2, 3, 4}},
      {{5, 1, 5, 2}, 5, {1, 5, 5, 2}},
      {{7}, 7, {7}},
  };
  for (const Case& c : cases) {
    std::vector<int> v = c.list;
    floorPlanner::MoveToEnd(v, c.t);
    EXPECT_EQ(v, c.expected);
  }
}

// All 64 openings, each exactly once after a closed entry 0, so every cell's needed openings
// can be read back from the tile it got.
std::vector<H::tile> everyOpening() {
  // The extra closed tile fills entry 0, which the search reaches last. The 64 combinations behind
  // it, the closed one included, are then all tried first, so an exact match is found before any
  // superset could be taken.
  std::vector<H::tile> tiles{makeTile(100, O::none)};
  for (int o = 0; o < 64; ++o) tiles.push_back(makeTile(o + 1, static_cast<O>(o)));
  return tiles;
}

TEST(Pick, NeededOpeningsCompleteFromLowerAndSideNeighbours) {
  Picker p;
  floorPlanner::planGrid plan(3, 2);
  plan.at(1, 0).open = O::topright | O::right;  // links up to (2, 1) and across to (2, 0)
  plan.at(0, 0).open = O::topleft;               // points outside the tower
  plan.at(0, 1).open = O::right;
  tileList tiles(everyOpening());
  const floorPlanner::tileGrid floor = p.pickTiles(plan, tiles);
  EXPECT_EQ(floor.at(0, 0).open, O::topleft);
  EXPECT_EQ(floor.at(1, 0).open, O::topright | O::right);
  // The plan leaves (2, 0) closed; its left opening is the answer to the right opening of (1, 0).
  EXPECT_EQ(floor.at(2, 0).open, O::left);
  EXPECT_EQ(floor.at(0, 1).open, O::right);
  // Two neighbours contribute here: topright of (1, 0) arrives as bottomleft, and right of (0, 1)
  // arrives as left. Row 1 is shifted half a cell to the right, so topright from an even row keeps
  // the column.
  EXPECT_EQ(floor.at(1, 1).open, O::bottomleft | O::left);  // row 1 is odd: (1, 0) is lower-left
  EXPECT_EQ(floor.at(2, 1).open, O::none);
}

// The row below is odd, so its topright leads one column further and its topleft keeps the column.
// In the second case column 0 reaches column 1, and column 2 reaches columns 2 and 3; the corridor
// then runs from 1 to 3. In the third case columns 0 and 2 are reached, yet no corridor links
// them.
TEST(Pick, BottomRowJoinsTheChosenTilesBelow) {
  struct Case { const char* what; std::vector<O> belowTop; std::vector<O> expected; };
  const Case cases[] = {
      {"first floor: nothing below", {}, {O::none, O::none, O::none, O::none}},
      {"upward links answered and joined by a corridor",
       {O::topright, O::none, O::topleft | O::topright, O::none},
       {O::none, O::bottomleft | O::right, O::bottomright | O::left | O::right, O::bottomleft | O::left}},
      {"column 0 is the sentinel: an opening there is not joined",
       {O::topleft, O::none, O::topleft, O::none},
       {O::bottomright, O::none, O::bottomright, O::none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picker p;
    if (!c.belowTop.empty()) {
      // Only the top row of the window matters; the rows under it must be ignored.
      p.currentMap = floorPlanner::tileGrid(4, 2, H::tileInstance(makeTile(0, O::top), false));
      for (int x = 0; x < 4; ++x) p.currentMap.at(x, 1).open = c.belowTop[static_cast<size_t>(x)];
    }
    floorPlanner::planGrid plan(4, 1);
    tileList tiles(everyOpening());
    const floorPlanner::tileGrid floor = p.pickTiles(plan, tiles);
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(floor.at(x, 0).open, c.expected[static_cast<size_t>(x)])
          << "column " << x << ": " << H::toString(floor.at(x, 0).open);
  }
}

TEST(Pick, RoomCellsBecomePlaceholdersAndOnlyOriginsDrawARoom) {
  Picker p;
  // With extrusion at probability 1, an extruded flag left unset on a room cell cannot be down to
  // luck.
  p.currentFloor.probability.extrudeTiles = 1.0f;
  H::room a, b;
  a.size = b.size = {2, 2};
  a.obj.reset();
  p.roomBag.Add(a);
  b.size = {3, 3};
  p.roomBag.Add(b);
  floorPlanner::planGrid plan(2, 2);
  for (H::tile& c : plan.cells) c.room = true;
  // Only this cell may receive room data. Its mirroring must carry over to the placed cell, while
  // its path mark must not.
  plan.at(1, 0).roomOrigin = true;
  plan.at(1, 0).flipped = true;
  plan.at(1, 0).path = true;
  tileList tiles(everyOpening());
  // A pick would move its template towards the end of the list, so an unchanged order shows that
  // no search took place.
  const tileList before = tiles;
  const floorPlanner::tileGrid floor = p.pickTiles(plan, tiles);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      const H::tileInstance& c = floor.at(x, y);
      EXPECT_TRUE(c.room);
      EXPECT_FALSE(c.extruded || c.path);
      EXPECT_EQ(c.roomData.has_value(), x == 1 && y == 0);
      EXPECT_EQ(c.flipped, x == 1 && y == 0);
    }
  EXPECT_EQ(tiles, before) << "room cells pick no template";
  EXPECT_EQ(p.roomBag.cursor, 0) << "one room drawn";
}

TEST(Pick, EmptyTileListIsReportedAndYieldsClosedCells) {
  Picker p;
  floorPlanner::planGrid plan(2, 2);
  plan.at(0, 0).open = O::right;
  tileList tiles;
  LogCapture log;
  const floorPlanner::tileGrid floor = p.pickTiles(plan, tiles);
  EXPECT_TRUE(log.contains("the tile list is empty"));
  // The floor keeps its full 2 x 2 size, so callers can still index every cell after the failure.
  ASSERT_EQ(floor.cells.size(), 4u);
  for (const H::tileInstance& c : floor.cells) EXPECT_FALSE(c.room || c.obj);
}

}  // namespace
}  // namespace spire
