// One whole floor for a fixed seed, stated cell by cell. The expectation was worked out step by
// step from the rules (draw by draw: the tile shuffle, the row stack, each row's exit, the side
// path, then every pick) independently of this code, so any change in the order of draws or in
// a rule shows up here.
#include <gtest/gtest.h>

#include "generation/floor_planner.h"
#include "platform/core/log.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;

TEST(GoldenFloor, Seed3SixByFour) {
  floorPlanner p;
  Random random(3);
  p.setRandom(random);
  p.tileCount = {6, 4};
  p.currentFloor.sidePathAmount = 6;
  p.currentFloor.probability.connectRateHorizontal = 0.5f;
  p.currentFloor.probability.connectRateVertical = 0.5f;

  auto make = [](int id, O open, bool base) {
    H::tile t(nullptr, false);
    t.id = id;
    t.open = open;
    t.baseTile = base;
    return t;
  };
  const O LR = O::left | O::right;
  const O all = O::top | LR | O::bottomleft | O::bottomright;
  tileList tiles{make(1, O::none, true), make(2, LR, true), make(3, LR | O::top, false),
                 make(4, LR | O::bottomleft | O::bottomright, true), make(5, all, true)};

  // The trace: the shuffle gives [1, 5, 2, 3, 4]; the stack is [0, 1, 2, 3]; the exits are
  // row 0 at column 1 (the first-row draw), row 1 at 0, row 2 at 3, row 3 at 0; one side path
  // starts heading `top` from (1, 1), digs right twice, wanders to `none` for two more steps
  // and joins back to the main path (7 in all, past the 6 asked for).
  LogCapture log;
  const floorPlanner::tileGrid floor = p.generateMap(p.tileCount, tiles);

  struct Cell { int id; bool path; const char* name; };
  const std::string A = H::toString(all);  // "topright|right|bottomright|bottomleft|left|topleft"
  // Rows from the top (y = 3) down, columns left to right.
  const Cell expected[4][6] = {
      {{3, true, "6 topright|right|left|topleft SUBOPTIMAL EXIT"}, {5, true, "8 * SUBOPTIMAL "},
       {5, true, "8 * SUBOPTIMAL "}, {5, true, "6 * SUBOPTIMAL ENTRANCE"}, {1, false, "3 none "},
       {1, false, "5 none "}},
      {{3, false, "5 topright|right|left|topleft "}, {5, true, "7 * SUBOPTIMAL ENTRANCE"},
       {2, true, "5 right|left "}, {5, true, "3 * EXIT"}, {5, false, "7 * SUBOPTIMAL "},
       {1, false, "5 none "}},
      {{5, true, "8 * SUBOPTIMAL EXIT"}, {5, true, "8 * SUBOPTIMAL ENTRANCE"}, {5, false, "5 * "},
       {3, false, "1 topright|right|left|topleft "}, {2, false, "5 right|left "}, {1, false, "1 none "}},
      {{3, true, "6 topright|right|left|topleft SUBOPTIMAL "}, {5, true, "5 * EXIT"},
       {1, false, "3 none "}, {1, false, "3 none "}, {1, false, "3 none "}, {1, false, "5 none "}},
  };
  ASSERT_EQ(floor.width, 6);
  ASSERT_EQ(floor.height, 4);
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 6; ++x) {
      const int y = 3 - row;
      const Cell& want = expected[row][x];
      const H::tileInstance& got = floor.at(x, y);
      std::string name = want.name;
      if (auto star = name.find('*'); star != std::string::npos) name.replace(star, 1, A);
      SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
      EXPECT_EQ(got.tileId, want.id);
      EXPECT_EQ(got.path, want.path);
      EXPECT_EQ(got.debugName, name);
      EXPECT_FALSE(got.room || got.extruded);
    }
  std::vector<int> order;
  for (const H::tile& t : tiles) order.push_back(t.id);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 5, 3, 4}));
  EXPECT_EQ(p.pathEntrance, 1);
  EXPECT_EQ(log.count("COULD NOT FIND TILE"), 0u);
}

}  // namespace
}  // namespace spire
