// Route planning: the corridor of every row, rooms, side paths and the guarantees the tower's
// climbability rests on.
#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "generation/floor_planner.h"
#include "platform/core/log.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;
using planGrid = floorPlanner::planGrid;

// Masks the two openings that lead to the next row; a corridor cell with either of them is an
// exit.
constexpr O kUp = O::topleft | O::topright;

// By default side paths are off and both connect rates are 0, which leaves the bare corridor.
// Tests that need extras raise the rates or the side path amount themselves.
struct Planner : floorPlanner {
  Random random;
  explicit Planner(int seed, float h = 0, float v = 0) : random(seed) {
    setRandom(random);
    currentFloor.sidePathAmount = 0;
    currentFloor.probability.connectRateHorizontal = h;
    currentFloor.probability.connectRateVertical = v;
  }
  planGrid route() {
    planGrid plan(tileCount.x, tileCount.y);
    // The flag marks this as the first main-path pass, the one that sets the path marks.
    generateRoute(plan, true);
    return plan;
  }
};

// Every row's main path must reach the next row through an upward opening into a path cell.
void expectClimbable(const planGrid& plan) {
  for (int y = 0; y < plan.height; ++y) {
    bool hasPath = false, linked = y == plan.height - 1;
    for (int x = 0; x < plan.width; ++x) {
      const H::tile& c = plan.at(x, y);
      hasPath |= c.path;
      if (!c.path || y == plan.height - 1) continue;
      for (O d : {O::topleft, O::topright}) {
        if (!hasFlag(c.open, d)) continue;
        // The column reached depends on the row's parity: from an even row topleft goes to x - 1
        // and topright keeps x, from an odd row topleft keeps x and topright goes to x + 1.
        const Vec2i q = floorPlanner::moveCursor({x, y}, d);
        if (plan.contains(q.x, q.y) && plan.at(q).path) linked = true;
      }
    }
    ASSERT_TRUE(hasPath) << "row " << y << " has no path cell";
    ASSERT_TRUE(linked) << "row " << y << " does not lead up";
  }
}

TEST(Route, WithoutExtrasEveryRowIsOneCorridorWithOneExit) {
  for (int seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    Planner p(seed);
    const planGrid plan = p.route();
    const int W = plan.width;
    int entrance = -1;
    for (int y = 0; y < plan.height; ++y) {
      // lo and hi start crossed, so a row without a path cell fails the ASSERT_LE below before
      // exitX is used as an index.
      int lo = W, hi = -1, exits = 0, exitX = -1;
      for (int x = 0; x < W; ++x) {
        const H::tile& c = plan.at(x, y);
        if (c.path) lo = std::min(lo, x), hi = std::max(hi, x);
        if ((c.open & kUp) != O::none) ++exits, exitX = x;
      }
      ASSERT_LE(lo, hi);
      EXPECT_EQ(exits, 1) << "row " << y;
      for (int x = 0; x < W; ++x) {
        const H::tile& c = plan.at(x, y);
        if (x < lo || x > hi) {
          EXPECT_FALSE(c.path);
          EXPECT_EQ(c.open, O::none) << "off the corridor at " << x << ", " << y;
          continue;
        }
        EXPECT_TRUE(c.path) << "gap in the corridor at " << x << ", " << y;
        // Inside the corridor both sides of a link are dug: a corridor from 2 to 4 opens right on
        // 2 and 3, and left on 3 and 4.
        EXPECT_EQ(hasFlag(c.open, O::right), x < hi) << x << ", " << y;
        // Row 0 starts left of column 0, so its first cell opens to the left as well.
        EXPECT_EQ(hasFlag(c.open, O::left), x > lo || y == 0) << x << ", " << y;
      }
      const H::tile& exit = plan.at(exitX, y);
      EXPECT_NE(exit.info().find("EXIT"), std::string::npos);
      // At either edge the exit has to lean inwards, whatever the row's parity.
      if (exitX == 0) {
        EXPECT_EQ(exit.open & kUp, O::topright);
      }
      if (exitX == W - 1) {
        EXPECT_EQ(exit.open & kUp, O::topleft);
      }
      // The first floor is entered from outside at column 0, so row 0 carries no ENTRANCE label,
      // and its exit lies in the left half but never in column 0. A width of 8 allows columns 1 to
      // 3.
      if (y == 0) {
        EXPECT_EQ(lo, 0);
        EXPECT_GE(exitX, 1);
        EXPECT_LE(exitX, W / 2 - 1);
        for (int x = 0; x < W; ++x) EXPECT_EQ(plan.at(x, 0).info().find("ENTRANCE"), std::string::npos);
      } else {
        // rfind with position 0 is a starts-with test: the label must be the first thing in the
        // cell's info.
        EXPECT_EQ(plan.at(entrance, y).info().rfind("ENTRANCE", 0), 0u) << "row " << y;
      }
      // Following the exit gives the column where the next row must begin. After the top row it is
      // the column handed to the next floor, which pathEntrance has to match.
      entrance = floorPlanner::moveCursor({exitX, y}, exit.open & kUp).x;
    }
    EXPECT_EQ(p.pathEntrance, entrance);
    expectClimbable(plan);
  }
}

TEST(Route, LaterFloorsStartAtTheCarriedEntrance) {
  Planner p(5);
  // A non-zero offset makes this a later floor, so row 0 begins at the carried column instead of
  // coming in from the left.
  p.mapOffset = 16;
  p.pathEntrance = 6;
  const planGrid plan = p.route();
  EXPECT_EQ(plan.at(6, 0).info().rfind("ENTRANCE", 0), 0u);
  EXPECT_TRUE(plan.at(6, 0).path);
}

// The order of the two columns does not matter: 5..2 and 2..5 both open right on 2, 3 and 4, and
// left on 3 and 4. Column 5 gets no bit, since picking derives its left opening from the
// neighbour. Equal columns dig nothing.
TEST(Route, ConnectRateHorizontalOpensTheSpanButNotItsFarEnd) {
  struct Case { int x1, x2; std::vector<O> expected; };
  const Case cases[] = {
      {5, 2, {O::none, O::none, O::right, O::left | O::right, O::left | O::right, O::none, O::none, O::none}},
      {2, 5, {O::none, O::none, O::right, O::left | O::right, O::left | O::right, O::none, O::none, O::none}},
      {3, 3, std::vector<O>(8, O::none)},
      {0, 1, {O::right, O::none, O::none, O::none, O::none, O::none, O::none, O::none}},
  };
  for (const Case& c : cases) {
    Planner p(1);
    planGrid plan(8, 2);
    p.connectRateHorizontal(plan, 1, c.x1, c.x2);
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(plan.at(x, 1).open, c.expected[static_cast<size_t>(x)]) << c.x1 << ".." << c.x2 << " at " << x;
      EXPECT_EQ(plan.at(x, 0).open, O::none);
    }
  }
}

TEST(Route, RoomsAvoidPathCellsEachOtherAndUpwardOrigins) {
  const std::regex logged(R"(Dug room at \((\d+), (\d+)\) after (\d+) tries\.)");
  int dug = 0;
  for (int seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    Planner p(seed, 0.3f, 0.3f);
    planGrid plan = p.route();
    // Taken after routing and before any room, so the openings an origin had when it was chosen
    // can be checked, and changes made by rooms would show.
    const planGrid before = plan;
    LogCapture log;
    for (int i = 0; i < 4; ++i) p.routeRoom(plan, 2);
    int rooms = 0;
    for (const std::string& line : log.lines()) {
      std::smatch m;
      if (!std::regex_search(line, m, logged)) continue;
      ++rooms;
      const Vec2i o{std::stoi(m[1]), std::stoi(m[2])};
      EXPECT_LT(std::stoi(m[3]), 30);
      const H::tile& origin = plan.at(o);
      EXPECT_TRUE(origin.roomOrigin && origin.room && origin.path);
      EXPECT_EQ(before.at(o).open & kUp, O::none) << "a room's origin never opens upwards";
      // The room extends away from the corridor's right-hand side: an origin that opens right is
      // mirrored and grows to the left.
      EXPECT_EQ(origin.flipped, hasFlag(origin.open, O::right));
    }
    int roomCells = 0, origins = 0;
    for (int i = 0; i < static_cast<int>(plan.cells.size()); ++i) {
      const H::tile& c = plan.cells[static_cast<size_t>(i)];
      roomCells += c.room;
      origins += c.roomOrigin;
      if (c.room && !c.roomOrigin) {
        EXPECT_FALSE(c.path) << "room over a path cell";
      }
      EXPECT_EQ(c.open, before.cells[static_cast<size_t>(i)].open) << "rooms dig no openings";
    }
    EXPECT_EQ(origins, rooms);
    // Each room covers 2 x 2 cells, so two rooms sharing a cell would bring the sum below four per
    // room.
    EXPECT_EQ(roomCells, 4 * rooms) << "rooms overlap";
    dug += rooms;
  }
  EXPECT_GT(dug, 40);  // the table above must actually have exercised rooms
}

// The lower row starts at the origin, and the upper row starts at the cell above on the side the
// room grows to. From (2, 1), an odd row, topright leads to (3, 2), so the upper cells are 3 and
// 4. The mirrored room at (5, 0) goes up by topleft to (4, 1) and covers 4 and 3.
TEST(Route, RoomFootprintLeansWithTheRowOffset) {
  struct Case { Vec2i origin; O open; std::vector<Vec2i> cells; bool flipped; };
  const Case cases[] = {
      {{2, 0}, O::left, {{2, 0}, {3, 0}, {2, 1}, {3, 1}}, false},
      {{2, 1}, O::left, {{2, 1}, {3, 1}, {3, 2}, {4, 2}}, false},
      {{5, 1}, O::right, {{5, 1}, {4, 1}, {5, 2}, {4, 2}}, true},
      {{5, 0}, O::right, {{5, 0}, {4, 0}, {4, 1}, {3, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin.x << ", " << c.origin.y);
    Planner p(8);
    planGrid plan(8, 4);
    plan.at(c.origin).path = true;  // the only path cell: every attempt picks it
    plan.at(c.origin).open = c.open;
    LogCapture log;
    p.routeRoom(plan, 2);
    EXPECT_TRUE(log.contains("Dug room at (" + std::to_string(c.origin.x) + ", " + std::to_string(c.origin.y) +
                             ") after 1 tries."));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inRoom = std::find(c.cells.begin(), c.cells.end(), Vec2i(x, y)) != c.cells.end();
        EXPECT_EQ(plan.at(x, y).room, inRoom) << x << ", " << y;
      }
    EXPECT_EQ(plan.at(c.origin).flipped, c.flipped);
    EXPECT_TRUE(plan.at(c.origin).roomOrigin);
  }

  // An origin that opens upwards, or a footprint that would leave the tower, is never dug.
  for (auto [origin, open] : {std::pair{Vec2i{2, 0}, O::topleft}, std::pair{Vec2i{7, 0}, O::left},
                              std::pair{Vec2i{2, 3}, O::left}}) {
    // On this 8 x 4 plan the room at (7, 0) would need column 8 and the one at (2, 3) would need
    // row 4. With a single path cell to choose, retrying cannot help, so the search has to give up
    // by itself.
    Planner p(8);
    planGrid plan(8, 4);
    plan.at(origin).path = true;
    plan.at(origin).open = open;
    LogCapture log;
    p.routeRoom(plan, 2);
    EXPECT_EQ(log.count("Dug room"), 0u);
    for (const H::tile& cell : plan.cells) EXPECT_FALSE(cell.room);
  }
}

TEST(Route, SidePathsNeverEnterRowZero) {
  for (int seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    Planner p(seed, 0.5f, 0.5f);
    p.currentFloor.sidePathAmount = 60;
    planGrid plan = p.route();
    const planGrid before = plan;
    p.routeSidePaths(plan);
    for (int x = 0; x < plan.width; ++x) {
      // Keeps only the bits that side paths added. A side path may leave row 0 upwards, so the two
      // upward openings are allowed, while any other new bit would mean it ran along the row.
      const O gained = plan.at(x, 0).open & ~before.at(x, 0).open;
      EXPECT_EQ(gained & ~kUp, O::none) << "column " << x << " gained " << H::toString(gained);
    }
    expectClimbable(plan);
  }
}

TEST(Route, SidePathLoopStopsWhenNothingCanBeDug) {
  // Every cell is on the main path: a side path may not step onto it before its minimum length,
  // and row 0 is closed to side paths, so no call can ever dig.
  Planner p(3);
  planGrid plan(8, 2);
  for (H::tile& c : plan.cells) c.path = true;
  // With the amount this high the loop cannot end by reaching its goal in reasonable time; only
  // the limit on fruitless calls in a row ends it.
  p.currentFloor.sidePathAmount = INT_MAX;
  LogCapture log;
  p.routeSidePaths(plan);
  EXPECT_EQ(log.count("Side paths stopped after 1000 calls in a row dug nothing"), 1u);
}

TEST(Route, NoOpeningLeadsOutOfTheTowerAndTheEntranceStaysInside) {
  // Widened corridors, vertical links at the exit of an odd row's last cell, and side paths'
  // random connections all reach the tower's edge; none may open past it.
  struct Rates { float h, v; };
  for (Rates r : {Rates{0.0f, 1.0f}, Rates{0.3f, 0.3f}, Rates{1.0f, 1.0f}}) {
    for (int seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(testing::Message() << "h " << r.h << " v " << r.v << " seed " << seed);
      Planner p(seed, r.h, r.v);
      p.currentFloor.sidePathAmount = 20;
      planGrid plan(p.tileCount.x, p.tileCount.y);
      // Three floors in a row let pathEntrance carry over, so later floors start from columns an
      // earlier exit produced. The edge checks after the loop look at the last floor's plan.
      for (int floor = 0; floor < 3; ++floor) {
        plan = planGrid(p.tileCount.x, p.tileCount.y);
        p.generateRoute(plan, true);
        ASSERT_GE(p.pathEntrance, 0);
        ASSERT_LE(p.pathEntrance, plan.width - 1);
        p.routeHorizontalBranch(plan, p.maxHorizontal);
        p.routeSidePaths(plan);
        p.mapOffset += plan.height;
      }
      expectClimbable(plan);
      const int W = plan.width;
      for (int y = 0; y < plan.height; ++y) {
        // The half-cell shift decides which diagonal leaves the tower: topright from an odd row's
        // last cell would land in column W, and topleft from an even row's first cell in column
        // -1. The other two diagonals at the edges stay inside.
        const bool odd = y % 2 != 0;
        const O left = plan.at(0, y).open, right = plan.at(W - 1, y).open;
        EXPECT_FALSE(hasFlag(left, O::left)) << "row " << y;
        EXPECT_FALSE(hasFlag(right, O::right)) << "row " << y;
        if (odd) EXPECT_FALSE(hasFlag(right, O::topright)) << "row " << y;
        else EXPECT_FALSE(hasFlag(left, O::topleft)) << "row " << y;
      }
    }
  }
}

// A branch leaves a random path cell along its row: to a column at most maxLength away, or to any
// column that is a path cell itself. It opens right on every cell but the far end and left on
// every cell but the near end; nothing else changes.
TEST(Route, HorizontalBranchStaysInItsRowWithinReachOrToAPathCell) {
  struct Case {
    const char* what;
    std::vector<Vec2i> pathCells;
    int reach;
  };
  // With reach 0 a branch can only join path cells of the same row: columns 1 and 6 of row 0 can
  // be linked, while (3, 1) has no partner and digs nothing.
  const Case cases[] = {
      {"short reach", {{2, 0}, {2, 1}}, 1},
      {"no reach joins two path cells or does nothing", {{1, 0}, {6, 0}, {3, 1}}, 0},
      {"reach wider than the floor", {{0, 1}}, 8},
  };
  for (const Case& c : cases) {
    int dug = 0;
    for (int seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      Planner p(seed);
      planGrid plan(8, 2);
      for (Vec2i q : c.pathCells) plan.at(q).path = true;
      p.routeHorizontalBranch(plan, c.reach);
      int row = -1, lo = 8, hi = -1;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
          if (plan.at(x, y).open != O::none) {
            ASSERT_TRUE(row == -1 || row == y) << "two rows changed";
            // Bits on columns 2 and 3 mean a branch from 2 to 4, hence x + 1 for the far end.
            row = y, lo = std::min(lo, x), hi = std::max(hi, x + 1);  // the far end has no bit
          }
      if (row < 0) continue;  // the branch ended where it began
      ++dug;
      // The plan does not tell which end the branch started from, so it is enough that one of them
      // is a path cell. A span longer than the reach needs both.
      const bool loPath = plan.at(lo, row).path, hiPath = plan.at(hi, row).path;
      ASSERT_TRUE(loPath || hiPath) << "starts on a path cell";
      EXPECT_TRUE(hi - lo <= c.reach || (loPath && hiPath)) << lo << ".." << hi;
      for (int x = 0; x < 8; ++x) {
        const O want = (x >= lo && x < hi ? O::right : O::none) | (x > lo && x < hi ? O::left : O::none);
        EXPECT_EQ(plan.at(x, row).open, want) << "column " << x;
      }
    }
    EXPECT_GT(dug, 10) << c.what << ": most branches dig";
  }
}

// Later main-path passes continue from where the previous one left the entrance and only add
// openings: the path marks are those of the first pass.
TEST(Route, LaterMainPathPassesAddOpeningsButNoPath) {
  for (int passes : {2, 3}) {
    for (int seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << passes << " passes, seed " << seed);
      // Equal seeds make the first pass of both planners identical, so any difference in the plans
      // comes from the later passes.
      Planner once(seed, 0.2f, 0.2f), more(seed, 0.2f, 0.2f);
      planGrid single = once.route();
      planGrid plan(more.tileCount.x, more.tileCount.y);
      int entranceBefore = -1;
      for (int i = 0; i < passes; ++i) {
        // Overwritten before each pass, so after the loop it holds the column from which the last
        // pass entered row 0.
        entranceBefore = more.pathEntrance;
        more.generateRoute(plan, i == 0);
      }
      ASSERT_GE(entranceBefore, 0);
      EXPECT_NE(plan.at(entranceBefore, 0).info().find("ENTRANCE"), std::string::npos)
          << "the last pass enters row 0 where the one before it left";
      for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) {
          EXPECT_EQ(plan.at(x, y).path, single.at(x, y).path) << x << ", " << y;
          // Masking with the single-pass openings must give them back unchanged: later passes may
          // add bits but not remove one.
          EXPECT_EQ(plan.at(x, y).open & single.at(x, y).open, single.at(x, y).open) << x << ", " << y;
        }
    }
  }
}

// Side paths are requested although no path cell exists for them to start from. The floor must be
// reported and still come back at its requested width.
TEST(Route, FloorWithoutMainPathIsReportedNotSearchedForEver) {
  Planner p(4);
  p.currentFloor.mainPathAmount = 0;
  p.currentFloor.sidePathAmount = 10;
  std::vector<H::tile> plain(2);
  plain[1].id = 1;
  tileList tiles(plain);
  LogCapture log;
  const floorPlanner::tileGrid floor = p.generateMap({8, 4}, tiles);
  EXPECT_TRUE(log.contains("Cannot route a floor without a main path"));
  EXPECT_EQ(floor.width, 8);
}

}  // namespace
}  // namespace spire
