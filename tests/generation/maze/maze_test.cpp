/*
 * Checks maze carving at two levels: straight from a MazeCarver fed a seeded Random, and through
 * the MazeGenerator component running in a World. Grids are indexed [x][y], with 0 for a passage
 * and non-zero for a wall. The direct tests pass grids from carve to walk, whose three counts
 * together decide whether the passages form one tree. The component tests set the fields after
 * addComponent and then step a frame, so the maze is built from the values present at that frame,
 * and results can be read only afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "generation/maze_generator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"

namespace spire {
namespace {

using Grid = std::vector<std::vector<int>>;

Grid carve(int w, int h, int32_t seed) {
  Random r(seed);
  MazeCarver c(w, h);
  return c.CreateMaze(r);
}

// Passages reachable from (1, 1) through open cells, and the number of open-open adjacencies.
void walk(const Grid& g, size_t& reached, size_t& open, size_t& edges) {
  // Reading g[0] needs a non-empty grid, and the search starts at (1, 1) without checking that
  // this cell is open.
  int w = int(g.size()), h = int(g[0].size());
  std::set<std::pair<int, int>> seen{{1, 1}};
  std::vector<std::pair<int, int>> todo{{1, 1}};
  open = edges = 0;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      if (g[x][y]) continue;
      ++open;
      // Looking only towards higher x and higher y counts each adjacency once; looking all four
      // ways would double the total and break the tree check.
      if (x + 1 < w && !g[x + 1][y]) ++edges;
      if (y + 1 < h && !g[x][y + 1]) ++edges;
    }
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
      int nx = x + dx, ny = y + dy;
      // The bounds tests must come before g[nx][ny]. The insert comes last so that walls never
      // enter seen, and its result stops a cell from being queued twice, which ends the loop.
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || g[nx][ny] || !seen.insert({nx, ny}).second) continue;
      todo.push_back({nx, ny});
    }
  }
  reached = seen.size();
}

TEST(Maze, ThreeByThreeCarvesOnlyTheCentre) {
  Grid g = carve(3, 3, 7);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(g[x][y], (x == 1 && y == 1) ? 0 : 1) << x << "," << y;
}

TEST(Maze, PassagesFormOneTreeInsideAnUncarvedBorder) {
  struct Case { int w, h; int32_t seed; } cases[] = {{5, 5, 1}, {9, 7, 2}, {21, 21, 3}, {30, 11, 4}, {4, 40, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Grid g = carve(c.w, c.h, c.seed);
    for (int x = 0; x < c.w; ++x) EXPECT_TRUE(g[x][0] && g[x][c.h - 1]);
    for (int y = 0; y < c.h; ++y) EXPECT_TRUE(g[0][y] && g[c.w - 1][y]);
    size_t reached, open, edges;
    walk(g, reached, open, edges);
    EXPECT_EQ(reached, open) << "every passage joins the one from (1, 1)";
    // This proves a tree only together with the check above: a 2x2 loop plus one detached cell
    // also has 5 open cells and 4 adjacencies.
    EXPECT_EQ(edges, open - 1) << "a tree: no two passages join into a loop";
    // A maze with nothing open but (1, 1) would pass both checks above (1 reached, 1 open, 0
    // edges), so a minimum is needed; for 5x5 it is more than 5.
    EXPECT_GT(open, size_t(c.w + c.h) / 2);
  }
}

TEST(Maze, SidesOfTwoOrLessFailWithTheMessage) {
  for (auto [w, h] : {std::pair{2, 5}, {5, 2}, {0, 0}, {-3, 4}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    try {
      carve(w, h, 1);
      // FAIL returns from the test, so the remaining sizes are not tried once one of them is
      // accepted.
      FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Width and Height must be greater than 2 to make a maze");
    }
  }
}

TEST(Maze, TheComponentPlacesOneBlockPerWallAndRepeatsWithASeed) {
  World world;
  Scene& scene = world.createScene("maze test");
  auto build = [&](int seed) {
    SceneObject& o = world.createObjectIn(scene, "maze");
    auto& m = o.addComponent<MazeGenerator>();
    m.width = 9;
    m.height = 7;
    m.seed = seed;
    m.brickSize = {2, 1};
    m.scale = {1.5f, 2};
    world.frame(1.0f / 60);
    return &m;
  };
  LogCapture log;
  MazeGenerator* a = build(42);
  MazeGenerator* b = build(42);
  EXPECT_EQ(MazeGenerator::Instance(), b) << "the last one created";
  EXPECT_EQ(a->Maze, b->Maze);
  EXPECT_TRUE(log.contains("Maze Generated ..."));

  // Maze holds 1 for a wall and 0 for a passage, so the sum is the number of walls.
  size_t walls = 0;
  for (auto& col : a->Maze)
    for (int v : col) walls += v;
  EXPECT_EQ(a->object().childCount(), walls);
  EXPECT_EQ(a->pathMazes.size(), size_t(9 * 7) - walls);
  EXPECT_EQ(a->MazeString.size(), size_t(9 * 7 + 9)) << "one character a cell, a line break a column";
  EXPECT_EQ(a->MazeString.substr(0, 8), "XXXXXXX\n") << "column 0 is all border";

  // Block (i, j) sits at (1.5 * 2 * i, 2 * 1 * j) with the brick's size.
  SceneObject* block = a->object().child(walls - 1);  // the last wall: (8, 6)
  // The expected position relies on blocks being added column by column: the corner (8, 6) is
  // border, so it is the last child, at x = 3 * 8 = 24 and y = 2 * 6 = 12.
  Vec3 p = block->transform().position();
  EXPECT_FLOAT_EQ(p.x, 3.0f * 8);
  EXPECT_FLOAT_EQ(p.y, 2.0f * 6);
  EXPECT_EQ(block->getComponent<BoxCollider2D>()->size(), (Vec2{2, 1}));

  // Building again replaces the blocks rather than adding to them.
  a->MakeBlocks();
  world.frame(1.0f / 60);
  EXPECT_EQ(a->object().childCount(), walls);
}

TEST(Maze, ClockSeededMazesDiffer) {
  World world;
  Scene& scene = world.createScene("maze test");
  std::set<std::vector<std::vector<int>>> seen;
  for (int i = 0; i < 3; ++i) {
    auto& m = world.createObjectIn(scene, "maze").addComponent<MazeGenerator>();
    m.width = m.height = 31;
    world.frame(1.0f / 60);
    seen.insert(m.Maze);
  }
  // Asking for two distinct mazes out of three tolerates one chance repeat.
  EXPECT_GT(seen.size(), 1u);
}

TEST(Maze, ABadSizeInASceneIsLoggedAndTheSceneGoesOn) {
  World world;
  Scene& scene = world.createScene("maze test");
  LogCapture log;
  auto& m = world.createObjectIn(scene, "maze").addComponent<MazeGenerator>();
  m.width = 2;
  m.height = 9;
  world.frame(1.0f / 60);
  // The second frame shows that the world still steps after the failed build.
  world.frame(1.0f / 60);
  EXPECT_TRUE(log.contains("Width and Height must be greater than 2 to make a maze"));
  EXPECT_EQ(m.object().childCount(), 0u);
}

}  // namespace
}  // namespace spire
