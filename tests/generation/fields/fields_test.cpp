// The field generator's own rules: portals on marker rows, the decoration fit, bounded side paths.
#include <gtest/gtest.h>

#include "generation/decoration_fit.h"
#include "generation/facade_decoration_generator.h"
#include "generation/field_generator.h"
#include "generation/portal_plan.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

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

// A tile whose solid is the square -10..10 with its upper-right quarter cut away, under a tile
// object (mirrored or not), and a 2 x 2 decoration whose collider sits 1 above its origin.
struct DecoratedTile {
  LogCapture log;
  World world;
  SceneObject* tile = nullptr;
  CompositeCollider2D* col = nullptr;
  facadeDecorationGenerator* facade = nullptr;
  explicit DecoratedTile(bool mirrored) {
    world.createScene("s");
    SceneObject& holder = world.createObject("templates");
    holder.setActive(false);
    SceneObject& d = world.createObject("window", &holder);
    auto& box = d.addComponent<BoxCollider2D>();
    box.setSize({2, 2});
    box.setOffset({0, 1});
    box.setEnabled(false);
    tile = &world.createObject("tile");
    if (mirrored) tile->transform().setLocalScale({-1, 1, 1});
    SceneObject& c = world.createObject("collision", tile);
    auto& poly = c.addComponent<PolygonCollider2D>();
    poly.setUsedByComposite(true);
    poly.setPath(0, {{-10, -10}, {10, -10}, {10, 0}, {0, 0}, {0, 10}, {-10, 10}});
    col = &c.addComponent<CompositeCollider2D>();
    facade = &world.createObject("facade").addComponent<facadeDecorationGenerator>();
    facade->decorations = {Ref<SceneObject>(d)};
    facade->retryCount = 20;
    facade->init();
  }
};

TEST(FacadeDecorations, SpreadOverTheWholeShapeAndStayInsideIt) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored tile" : "plain tile");
    DecoratedTile t(mirrored);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    int placed = 0;
    for (int i = 0; i < 300; ++i) {
      SceneObject* d = t.facade->placeDecorations(*t.col, mirrored);
      if (!d) continue;
      ++placed;
      // The copy's box in the tile's own frame: its origin plus the collider's offset.
      const Vec3 p = d->transform().localPosition();
      const Vec2 c{p.x, p.y + 1};
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
      // Inside the L, where the shape really is: never in the cut-away quarter.
      EXPECT_TRUE(c.x - 1 >= -10 && c.x + 1 <= 10 && c.y - 1 >= -10 && c.y + 1 <= 10);
      EXPECT_FALSE(c.x + 1 > 0 && c.y + 1 > 0) << "in the cut: (" << c.x << ", " << c.y << ")";
      // Seen in the world, a mirrored tile carries its decoration over to its mirrored side.
      const float wx = d->transform().position().x;
      EXPECT_NEAR(wx, mirrored ? -p.x : p.x, 1e-4f);
      EXPECT_GT(d->transform().lossyScale().y, 0);
    }
    EXPECT_GT(placed, 200);
    // Drawn over the whole box, not only up and right of its centre.
    EXPECT_LT(lo.x, -7);
    EXPECT_LT(lo.y, -7);
    EXPECT_GT(hi.x, 7);
    EXPECT_GT(hi.y, 7);
    EXPECT_EQ(t.facade->placedCount, placed);
  }
}

}  // namespace
}  // namespace spire
