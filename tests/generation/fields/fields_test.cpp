// The field generator's own rules: portals on marker rows, the decoration fit, bounded side paths.
#include <gtest/gtest.h>

#include "generation/decoration_fit.h"
#include "generation/field_generator.h"
#include "generation/portal_plan.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {
namespace {

TEST(PortalPlan, NearMissesBringTheNextPortalCloser) {
  struct Case {
    const char* name;
    std::vector<Vec2i> cells;
    int names;
    std::vector<bool> portal;  // by row order
    int last;
  };
  const Case cases[] = {
      // 2: 2 - 0 < 3, last -1; 4: portal; 5: near miss, last 3; 9: portal.
      {"rows 2, 4, 5, 9", {{0, 2}, {3, 4}, {1, 5}, {5, 9}}, 3, {false, true, false, true}, 9},
      // Names run out: later markers get big treasure.
      {"one name", {{0, 3}, {0, 7}, {0, 11}}, 1, {true, false, false}, 3},
      // Two markers on one row: the second is a near miss.
      {"same row", {{4, 6}, {1, 6}}, 3, {true, false}, 5},
      {"no names", {{0, 5}}, 0, {false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (int i = 0; i < c.names; ++i) names.push_back("level" + std::to_string(i));
    Random rng(7);
    portalPlan plan = planPortals(c.cells, names, 3, 0, rng);
    ASSERT_EQ(plan.markers.size(), c.portal.size());
    std::vector<std::string> used;
    for (size_t i = 0; i < c.portal.size(); ++i) {
      EXPECT_EQ(!plan.markers[i].level.empty(), c.portal[i]) << "marker " << i;
      if (!plan.markers[i].level.empty()) used.push_back(plan.markers[i].level);
    }
    EXPECT_EQ(plan.lastPortalFloor, c.last);
    // Each name once at most, and the unused ones are left.
    EXPECT_EQ(used.size() + names.size(), size_t(c.names));
    for (const std::string& u : used) EXPECT_EQ(std::count(names.begin(), names.end(), u), 0);
  }
}

TEST(PortalPlan, FollowsTheCellsNotTheOrderTheyAreGiven) {
  const std::vector<Vec2i> a{{1, 3}, {2, 8}, {6, 12}, {0, 14}};
  const std::vector<Vec2i> b{{0, 14}, {6, 12}, {1, 3}, {2, 8}};
  std::vector<std::string> n1{"a", "b", "c"}, n2 = n1;
  Random r1(11), r2(11);
  portalPlan p1 = planPortals(a, n1, 3, 0, r1), p2 = planPortals(b, n2, 3, 0, r2);
  ASSERT_EQ(p1.markers.size(), p2.markers.size());
  for (size_t i = 0; i < p1.markers.size(); ++i) {
    EXPECT_EQ(p1.markers[i].cell, p2.markers[i].cell);
    EXPECT_EQ(p1.markers[i].level, p2.markers[i].level);
  }
}

TEST(DecorationFit, TheWholeBoxMustLieInsideTheShape) {
  // An L: the square 0..10 with the corner 5..10 x 5..10 cut away.
  const shapeRings l{{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}};
  // A ring with a hole: 0..10 with 4..6 open.
  const shapeRings holed{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}};
  // A thin notch from the top down to y 2, between the nine points of a wide box.
  const shapeRings notch{{{0, 0}, {10, 0}, {10, 10}, {5.2f, 10}, {5.2f, 2}, {4.8f, 2}, {4.8f, 10}, {0, 10}}};
  struct Case {
    const char* name;
    const shapeRings* rings;
    Vec2 lo, size;
    bool fits;
  };
  const Case cases[] = {
      {"inside the foot", &l, {1, 1}, {3, 3}, true},
      {"centre inside, corner in the cut", &l, {3, 3}, {4, 4}, false},
      {"sticking out left", &l, {-1, 1}, {3, 3}, false},
      {"beside the hole", &holed, {1, 1}, {2, 2}, true},
      {"over the hole", &holed, {3, 3}, {4, 4}, false},
      {"across the notch", &notch, {1, 3}, {8.5f, 4}, false},
      {"below the notch", &notch, {1, 0.5f}, {8, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(boxInsideShape(*c.rings, c.lo, c.size), c.fits);
  }
}

class FieldSidePaths : public ::testing::Test {
 protected:
  LogCapture log;
  World world;
  fieldGenerator& gen = world.createScene("s").createObject("gen").addComponent<fieldGenerator>();
};

TEST_F(FieldSidePaths, EndsForAnyRemainderAndWhenNothingCanBeDug) {
  gen.setRandom(world.random());
  for (int amount : {0, 1, 2, 3, 4, 9, 20}) {
    SCOPED_TRACE(amount);
    gen.currentFloor.sidePathAmount = amount;
    // One column and one path cell in the top row: every step leads out of the plan, so every
    // call digs nothing.
    floorPlanner::planGrid plan(1, 2);
    plan.at(0, 1).path = true;
    gen.routeSidePaths(plan);  // returns: the loop is bounded
  }
  EXPECT_GT(log.count("Field side paths stopped"), 0u);
}

}  // namespace
}  // namespace spire
