// The generator at run time on the shipped base set: set-up, streaming around the camera, the
// filler columns, the window sliding up the tower, and where copies land.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/game_manager.h"
#include "generation/level_generator.h"
#include "generation/streaming_overlay.h"
#include "generation/tile_openings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;

struct Tower {
  World world;
  LogCapture log;
  SceneObject* cam = nullptr;
  levelGenerator* gen = nullptr;
  gameManager* rules = nullptr;

  explicit Tower(int seed, float topHeight = 1e6f) {
    world.createScene("tower");
    cam = &world.createObject("camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    rules = &cam->addComponent<gameManager>();
    rules->temporarySkip = true;
    rules->topHeight = topHeight;
    SceneObject& holder = world.createObject("templates");
    holder.setActive(false);
    tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/base.tmx");
    EXPECT_TRUE(r) << r.error;
    SceneObject& base = tiled::importMap(world, *r.map, &holder, tileSetImportOptions());
    gen = &world.createObject("generator").addComponent<levelGenerator>();
    gen->baseTiles = {Ref<SceneObject>(base)};
    gen->seed = seed;
    look({12.8f, -12.8f});
    world.frame(1.0f / 60);  // set-up runs before the first frame
  }
  void look(Vec2 p) { cam->transform().setPosition({p.x, p.y, -10}); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) gen->streamStep();
  }
  // The world point a cell's reference sits at (its centre, for even rows).
  Vec2 cellCentre(int x, int row) const {
    return {gen->tileSize.x * (x + gen->drawOffset.x), gen->tileSize.y * (row + gen->drawOffset.y)};
  }
  std::vector<int32_t> windowIds() const {
    std::vector<int32_t> ids;
    for (const auto& c : gen->currentMap.cells) ids.push_back(c.tileId);
    return ids;
  }
};

TEST(Streaming, SeededStartsRepeatTheFloorAndTheStartTileIsBottomLeft) {
  auto run = [](int seed) {
    Tower t(seed);
    EXPECT_EQ(t.gen->currentMap.at(0, 0).tileId, t.gen->startTile.id);
    EXPECT_TRUE(t.gen->currentMap.at(0, 0).path);
    t.look(t.cellCentre(-1, 1));  // the far left: filler copies decide their depth
    t.steps(16);
    std::vector<int32_t> ids = t.windowIds();
    for (int y = 0; y < t.gen->tileCount.y; ++y) ids.push_back(t.gen->fillerTiles.at(t.gen->tileCount.x - 2, y).extruded);
    return ids;
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

TEST(Streaming, CopiesHangFromTheirCellsTopLeftCornerAndMirroredOnesCoverTheSameCell) {
  Tower t(3);
  const float w = t.gen->tileSize.x, h = t.gen->tileSize.y;
  // Every placed copy's drawn tiles cover exactly its cell: odd rows shifted half a cell right.
  int checked = 0, mirrored = 0;
  for (int y = 0; y < t.gen->tileCount.y; ++y)
    for (int x = 0; x < t.gen->tileCount.x; ++x) {
      const H::tileInstance& c = t.gen->currentMap.at(x, y);
      SceneObject* o = c.obj.get();
      if (!c.spawned || c.room || !o) continue;
      const TilemapRenderer* layer = o->getComponent<TilemapRenderer>();
      ASSERT_NE(layer, nullptr);
      const Rect first = layer->cellBounds(0, 0), last = layer->cellBounds(layer->width - 1, layer->height - 1);
      const Vec3 a = o->transform().transformPoint({first.x, first.y, 0});
      const Vec3 b = o->transform().transformPoint({last.x + last.width, last.y + last.height, 0});
      const float left = x * w + (y % 2 ? w / 2 : 0), top = y * h;
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      EXPECT_NEAR(std::min(a.x, b.x), left, 1e-3f);
      EXPECT_NEAR(std::max(a.x, b.x), left + w, 1e-3f);
      EXPECT_NEAR(std::min(a.y, b.y), top - h, 1e-3f);
      EXPECT_NEAR(std::max(a.y, b.y), top, 1e-3f);
      ++checked;
      mirrored += c.flipped ? 1 : 0;
    }
  EXPECT_GT(checked, 4);
  EXPECT_GT(mirrored, 0);
}

// A room's copy covers exactly the cells the route planner dug for it (a parallelogram on the
// offset rows): with its neighbours' copies it tiles the tower, no map tile drawn twice and none
// missing, mirrored rooms too.
TEST(Streaming, RoomsAndTheirNeighboursTileTheTowerWithoutOverlapOrHole) {
  int rooms = 0, mirrored = 0;
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    Tower t(seed);
    SceneObject& holder = *t.world.find("templates");
    tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/rooms.tmx");
    ASSERT_TRUE(r) << r.error;
    t.gen->roomTiles = Ref<SceneObject>(tiled::importMap(t.world, *r.map, &holder, tileSetImportOptions()));
    H::floorSettings f;
    f.roomAmount = 3;
    t.gen->floors = {f};
    t.gen->differentFloors = true;
    t.gen->setUp();
    t.gen->SpawnAll();
    const float w = t.gen->tileSize.x, h = t.gen->tileSize.y, tile = w / 20;
    std::map<std::pair<int, int>, int> owner;  // map tile (world grid) -> the copy drawing it
    int overlaps = 0, copy = 0;
    auto draw = [&](SceneObject& o) {
      ++copy;
      for (const TilemapRenderer* layer : o.getComponentsInChildren<TilemapRenderer>())
        for (int y = 0; y < layer->height; ++y)
          for (int x = 0; x < layer->width; ++x) {
            if (!layer->tileSprite(x, y)) continue;
            const Rect c = layer->cellBounds(x, y);
            const Vec3 p = layer->object().transform().transformPoint({c.x + c.width / 2, c.y + c.height / 2, 0});
            const auto key = std::make_pair(int(std::floor(p.x / tile)), int(std::floor(p.y / tile)));
            auto [it, fresh] = owner.emplace(key, copy);
            if (!fresh && it->second != copy) ++overlaps;
          }
    };
    for (int y = 0; y < t.gen->tileCount.y; ++y)
      for (int x = 0; x < t.gen->tileCount.x; ++x) {
        const H::tileInstance& c = t.gen->currentMap.at(x, y);
        if (SceneObject* o = c.obj.get(); o && c.spawned) draw(*o);
        if (c.room && c.roomData) {
          ++rooms;
          mirrored += c.flipped;
        }
      }
    EXPECT_EQ(overlaps, 0);
    // Every row covers the tower from half a cell in to its right edge.
    int holes = 0;
    for (int row = 0; row < t.gen->tileCount.y; ++row)
      for (int j = 0; j < 20; ++j)
        for (int i = 10; i < 20 * t.gen->tileCount.x; ++i) {
          const float y = h * float(row) - tile * (float(j) + 0.5f);
          if (!owner.count({i, int(std::floor(y / tile))})) ++holes;
        }
    EXPECT_EQ(holes, 0);
  }
  EXPECT_GT(rooms, 3);
  EXPECT_GT(mirrored, 0);
}

TEST(Streaming, FillerColumnsAreCachedByWindowRowAndFollowTheWindow) {
  Tower t(4);
  const int W = t.gen->tileCount.x;
  t.look(t.cellCentre(-1, 2));
  t.steps(8);
  const H::tileInstance& left = t.gen->fillerTiles.at(W - 2, 2);
  ASSERT_TRUE(left.spawned);
  EXPECT_NE(left.obj->name().find("filler[" + std::to_string(W - 2) + ",2]"), std::string::npos);
  EXPECT_EQ(left.position, Vec2i(-1, 2));
  t.look(t.cellCentre(W, 2));
  t.steps(8);
  ASSERT_TRUE(t.gen->fillerTiles.at(0, 2).spawned);
  EXPECT_EQ(t.gen->fillerTiles.at(0, 2).position, Vec2i(W, 2));

  // After the window moves by two rows the same copy serves window row 2, two rows higher.
  SceneObject* copy = t.gen->fillerTiles.at(0, 2).obj.get();
  t.gen->expandMap(2);
  t.look(t.cellCentre(W, 4));
  t.steps(8);
  EXPECT_EQ(t.gen->fillerTiles.at(0, 2).obj.get(), copy);
  EXPECT_EQ(t.gen->fillerTiles.at(0, 2).position, Vec2i(W, 4));
  EXPECT_FALSE(t.gen->fillerTiles.at(0, 2).culled);
}

TEST(Streaming, RevisitedCellsStayAndHiddenOnesComeBackInPlace) {
  Tower t(2, 1.0f);  // a top height the window never moves past
  t.steps(16);
  H::tileInstance& start = t.gen->currentMap.at(0, 0);
  ASSERT_TRUE(start.spawned && start.active);
  SceneObject* copy = start.obj.get();
  const size_t visible = t.gen->currentlyVisible.size();
  t.steps(8);  // every row near the camera visited again: nothing is placed twice
  EXPECT_EQ(t.gen->currentlyVisible.size(), visible);

  t.look(t.cellCentre(4, 12));  // far enough that the start cell leaves the view
  t.steps(40);
  EXPECT_FALSE(start.active);
  EXPECT_FALSE(copy->activeSelf());
  t.look(t.cellCentre(0, 0));
  t.steps(16);
  EXPECT_TRUE(start.active);
  EXPECT_EQ(start.obj.get(), copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_NEAR(copy->transform().position().y, 0.0f, 1e-3f);
}

TEST(Streaming, WindowMovesAreEvenAtMostHalfTheWindowAndStopAtFloorBoundaries) {
  struct Case {
    int request, moved, floorsLoaded;
  };
  // From offset 0 with only the first floor planned: the first move loads floor 1 first.
  const Case cases[] = {{13, 8, 1}, {3, 4, 1}, {2, 2, 1}, {1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    Tower t(1);
    const float before = t.gen->currentHeight;
    t.gen->expandMap(c.request);
    EXPECT_EQ(t.gen->mapOffset, c.moved);
    EXPECT_EQ(t.gen->currentFloorIndex, c.floorsLoaded);
    EXPECT_FLOAT_EQ(t.gen->currentHeight, before + c.moved * t.gen->tileSize.y);
  }
  // Later floors: the window stops exactly at the boundary, loads the next floor, then goes on.
  Tower t(1);
  for (int i = 0; i < 3; ++i) t.gen->expandMap(4);  // offset 12, floor 1 planned
  t.log.clear();
  t.gen->expandMap(8);  // 12 + 8 = 20: stops at 16, loads floor 2, moves the last 4
  EXPECT_EQ(t.gen->mapOffset, 20);
  EXPECT_EQ(t.gen->currentFloorIndex, 2);
  EXPECT_EQ(t.log.count("loaded next floor"), 1u);
}

TEST(Streaming, CellsThatLeftTheWindowAreDestroyedNotHidden) {
  Tower t(6, 1.0f);  // the window moves only when asked
  auto spawnedRows = [&](int from, int to) {
    std::vector<Ref<SceneObject>> out;
    for (int x = 0; x < t.gen->tileCount.x; ++x)
      for (int y = from; y <= to; ++y)
        if (const H::tileInstance& c = t.gen->currentMap.at(x, y); c.spawned && c.obj) out.push_back(c.obj);
    return out;
  };
  // Hidden while still in the window, then the window moves past them: gone within a few steps.
  t.steps(16);
  const std::vector<Ref<SceneObject>> hidden = spawnedRows(0, 1);
  ASSERT_FALSE(hidden.empty());
  t.look(t.cellCentre(3, 13));
  t.steps(40);
  for (const Ref<SceneObject>& r : hidden) ASSERT_TRUE(r && !r->activeSelf());
  t.gen->expandMap(2);
  t.steps(static_cast<int>(hidden.size() / 4) + 1);
  for (const Ref<SceneObject>& r : hidden) EXPECT_FALSE(r);

  // Shown when the window moves past them: destroyed once the camera leaves them behind.
  t.look(t.cellCentre(3, 3));
  t.steps(40);
  std::vector<Ref<SceneObject>> shown = spawnedRows(0, 1);  // absolute rows 2 and 3
  std::erase_if(shown, [](const Ref<SceneObject>& r) { return !r->activeSelf(); });
  ASSERT_FALSE(shown.empty());
  t.gen->expandMap(2);
  for (const Ref<SceneObject>& r : shown) ASSERT_TRUE(r);
  t.look(t.cellCentre(3, 13));
  t.steps(40);
  for (const Ref<SceneObject>& r : shown) EXPECT_FALSE(r);
}

TEST(Streaming, TheTopHeightStopsTheWindow) {
  // The window starts 16 rows high; the top allows 4 more rows.
  float top = 0, h = 0;
  {
    Tower probe(1);
    h = probe.gen->tileSize.y;
    top = probe.gen->currentHeight + 4.5f * h;
  }
  Tower t(1, top);
  for (int i = 0; i < 10; ++i) t.gen->expandToTop();
  EXPECT_EQ(t.gen->mapOffset, 4);
  // The streaming keeps asking once the camera is near the top; nothing more happens.
  t.look(t.cellCentre(3, 19));
  t.steps(64);
  EXPECT_EQ(t.gen->mapOffset, 4);
}

TEST(Streaming, LiveCopiesStayNearTheCameraAsItClimbs) {
  Tower t(8);
  size_t most = 0;
  for (int row = 0; row < 80; ++row) {
    t.look(t.cellCentre(3, row));
    t.steps(24);
    most = std::max(most, t.gen->currentlyVisible.size());
  }
  EXPECT_GE(t.gen->currentFloorIndex, 4);
  // Within 100 units of the camera there are at most (2 * 4 + 2)^2 cells of 25.6 units.
  EXPECT_LT(most, 100u);
  EXPECT_FALSE(t.log.contains("COULD NOT FIND TILE"));
}

TEST(Streaming, F3ShowsTheOverlayWithTheCopiesCounted) {
  Tower t(9, 1.0f);
  streamingOverlay& overlay = t.gen->object().addComponent<streamingOverlay>();
  t.steps(16);
  t.look(t.cellCentre(3, 13));
  t.steps(40);  // some copies hidden by now
  t.world.frame(1.0f / 60);
  EXPECT_FALSE(overlay.shown);
  EXPECT_EQ(t.gen->object().getComponentsInChildren<LineRenderer>().size(), 0u);

  auto press = [&](bool down) { InputSystem::of(t.world).inject({RawInput::Kind::Key, 0, 60, down}); };
  press(true);
  t.world.frame(1.0f / 60);
  press(false);
  t.world.frame(1.0f / 60);
  ASSERT_TRUE(overlay.shown);
  int live = 0, hidden = 0;
  for (const auto& c : t.gen->mapParent->children()) (c->activeSelf() ? live : hidden) += 1;
  const streamingOverlay::counts n = streamingOverlay::countCopies(*t.gen);
  EXPECT_EQ(n.live, live);
  EXPECT_EQ(n.hidden, hidden);
  EXPECT_GT(hidden, 0);
  // One outline per live copy, the window and the floor boundary.
  EXPECT_EQ(static_cast<int>(t.gen->object().getComponentsInChildren<LineRenderer>().size()), live + 2);

  // A regenerated level clears the generator's object; the overlay builds itself again.
  t.gen->nextSeed();
  t.world.frame(1.0f / 60);
  EXPECT_GT(t.gen->object().getComponentsInChildren<LineRenderer>().size(), 2u);

  press(true);
  t.world.frame(1.0f / 60);
  EXPECT_FALSE(overlay.shown);
  EXPECT_EQ(t.gen->object().getComponentsInChildren<LineRenderer>().size(), 0u);
}

}  // namespace
}  // namespace spire
