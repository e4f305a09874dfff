// Loading tile sets from imported maps: probing copies of each template's colliders, mirrored
// variants, the base-list surgery, rooms, and agreement with the file reader on the shipped sets.
#include <gtest/gtest.h>

#include "generation/level_generator.h"
#include "generation/tile_openings.h"
#include "generation/tile_sets.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;

// The probe fixtures are shared by the generation tests: tests/generation/data.
const std::string kFixtures = std::string(SPIRE_TEST_DATA).substr(0, std::string(SPIRE_TEST_DATA).rfind('/')) + "/../data";
const std::string kTileSets = std::string(SPIRE_ASSET_DIR) + "/tilesets";

struct Level {
  World world;
  LogCapture log;  // fixture images are missing on purpose; shipped ones decode quietly
  levelGenerator* gen = nullptr;
  Level() {
    world.createScene("tower");
    gen = &world.createObject("generator").addComponent<levelGenerator>();
  }
  SceneObject& import(const std::string& path) {
    tiled::LoadResult r = tiled::loadMap(path);
    EXPECT_TRUE(r) << r.error;
    return tiled::importMap(world, *r.map, nullptr, tileSetImportOptions());
  }
};

std::vector<O> openingsOf(const tileList& l) {
  std::vector<O> out;
  for (const H::tile& t : l) out.push_back(t.open);
  return out;
}

TEST(Loading, FixtureAsBaseSetLosesStartAndTheEntryTwoAfterIt) {
  Level lv;
  SceneObject& set = lv.import(kFixtures + "/probes.tmx");
  lv.gen->baseTiles = {Ref<SceneObject>(set)};
  lv.gen->loadTileSets();
  // Measured: [closed, open top right, its mirror, blocked right]; the filler is "closed", the
  // start tile "open top right"; removing it and then entry 2 leaves [closed, mirror].
  EXPECT_EQ(lv.gen->fillerTile.open, O::none);
  EXPECT_EQ(lv.gen->startTile.open, O::topright);
  ASSERT_EQ(levelGenerator::allTiles.size(), 1u);
  const tileList& base = levelGenerator::allTiles[0];
  EXPECT_EQ(openingsOf(base), (std::vector<O>{O::none, O::topleft}));
  EXPECT_TRUE(base[1].flipped);
  for (const H::tile& t : base) EXPECT_TRUE(t.baseTile);
  // Templates are kept by reference, not copied, and the probe copies are gone.
  ASSERT_TRUE(base[1].obj);
  EXPECT_EQ(base[1].obj.get(), set.findChild("open top right"));
  EXPECT_EQ(lv.gen->object().childCount(), 0u);
  EXPECT_FLOAT_EQ(lv.gen->tileSize.x, 10.24f);
}

TEST(Loading, FixtureAsMapSetProbesEveryTemplate) {
  Level lv;
  SceneObject& base = lv.import(kFixtures + "/probes.tmx");
  SceneObject& map = lv.import(kFixtures + "/probes.tmx");
  lv.gen->baseTiles = {Ref<SceneObject>(base)};
  lv.gen->mapTiles = {Ref<SceneObject>(map)};
  lv.gen->loadTileSets();
  ASSERT_EQ(levelGenerator::allTiles.size(), 2u);
  const tileList& set = levelGenerator::allTiles[1];
  // closed: once; "template": skipped; open top right: twice; blocked right: the blocker comes
  // before the solid shape in the hierarchy and keeps right closed.
  EXPECT_EQ(openingsOf(set), (std::vector<O>{O::none, O::topright, O::topleft, O::none}));
  EXPECT_EQ(set[3].obj.get(), map.findChild("blocked right"));
  for (const H::tile& t : set) EXPECT_FALSE(t.baseTile);
  // Floor 0 draws from the map set with the base list ([closed, mirror]) appended in place.
  const tileList& floor0 = lv.gen->floorTileList(0);
  EXPECT_EQ(&floor0, &levelGenerator::allTiles[1]);
  EXPECT_EQ(openingsOf(floor0), (std::vector<O>{O::none, O::topright, O::topleft, O::none, O::none, O::topleft}));
}

TEST(Loading, ShippedSetsMeasureAsTheFileReaderDoes) {
  Level lv;
  std::vector<Ref<SceneObject>> maps;
  for (const char* name : {"stone", "garden"}) maps.push_back(Ref<SceneObject>(lv.import(kTileSets + "/" + name + ".tmx")));
  lv.gen->baseTiles = {Ref<SceneObject>(lv.import(kTileSets + "/base.tmx"))};
  lv.gen->mapTiles = maps;
  lv.gen->loadTileSets();

  int32_t nextId = 0;
  std::string error;
  std::vector<std::vector<H::tile>> fromFiles;
  for (const char* name : {"base", "stone", "garden"}) {
    tileSetFile f;
    ASSERT_TRUE(readTileSetFile(kTileSets + "/" + name + ".tmx", fromFiles.empty(), 8.0f, nextId, f, error)) << error;
    fromFiles.push_back(f.templates);
  }
  tileSetLists expected;
  assembleTileLists(expected, fromFiles[0], {fromFiles[1], fromFiles[2]});
  ASSERT_EQ(levelGenerator::allTiles.size(), expected.allTiles.size());
  for (size_t i = 0; i < expected.allTiles.size(); ++i) {
    ASSERT_EQ(levelGenerator::allTiles[i].size(), expected.allTiles[i].size()) << "list " << i;
    for (size_t j = 0; j < expected.allTiles[i].size(); ++j) {
      const H::tile& a = levelGenerator::allTiles[i][j];
      const H::tile& b = expected.allTiles[i][j];
      EXPECT_EQ(a.open, b.open) << "list " << i << " entry " << j << " " << a.obj->name();
      EXPECT_EQ(a.flipped, b.flipped);
      EXPECT_EQ(a.id, b.id);
    }
  }
  EXPECT_EQ(lv.gen->startTile.open, O::top | O::left | O::right);
  EXPECT_FLOAT_EQ(lv.gen->tileSize.x, 25.6f);
  EXPECT_FLOAT_EQ(lv.gen->offsets[1].y, -19.2f);
}

TEST(Loading, ShippedSetsShareTheirTilesetTexture) {
  // One texture for every map that uses tower.png, so tile layers of different sets can batch.
  Level lv;
  SceneObject& base = lv.import(kTileSets + "/base.tmx");
  SceneObject& stone = lv.import(kTileSets + "/stone.tmx");
  const TilemapRenderer* a = base.child(1)->getComponent<TilemapRenderer>();
  const TilemapRenderer* b = stone.child(1)->getComponent<TilemapRenderer>();
  ASSERT_TRUE(a && b);
  ASSERT_GT(a->tiles.size(), 1u);
  ASSERT_NE(a->tiles[1].texture, nullptr);
  EXPECT_EQ(a->tiles[1].texture, b->tiles[1].texture);
}

TEST(Loading, RoomsAreSizedAgainstTheTileMapAndAddedAtEverySetUp) {
  Level lv;
  lv.gen->baseTiles = {Ref<SceneObject>(lv.import(kTileSets + "/base.tmx"))};
  lv.gen->roomTiles = Ref<SceneObject>(lv.import(kTileSets + "/rooms.tmx"));
  lv.gen->loadTileSets();
  ASSERT_EQ(lv.gen->roomBag.count(), 3);
  for (const H::room& r : lv.gen->roomBag) {
    EXPECT_EQ(r.size, Vec2i(2, 2));
    EXPECT_NE(r.obj->name(), "template");
  }
  lv.gen->loadTileSets();
  EXPECT_EQ(lv.gen->roomBag.count(), 6);
}

TEST(Loading, BrokenTileSetsAreReportedAndSkipped) {
  Level lv;
  SceneObject& notAMap = lv.world.createObject("loose");
  SceneObject& set = lv.import(kFixtures + "/probes.tmx");
  lv.world.createObject("no layer", &set);
  lv.gen->baseTiles = {Ref<SceneObject>(set), Ref<SceneObject>(notAMap), Ref<SceneObject>()};
  lv.gen->loadTileSets();
  EXPECT_TRUE(lv.log.contains("Tile set 'loose' is not an imported tile map"));
  EXPECT_TRUE(lv.log.contains("template 'no layer' has no tile layer"));
  EXPECT_TRUE(lv.log.contains("A base tile set is missing"));
  EXPECT_EQ(levelGenerator::allTiles[0].size(), 2u);
}

TEST(Loading, LaterFloorsIgnoreOtherDrawsFromTheSharedGenerator) {
  auto plan = [](int drawsBetween) {
    Level lv;
    lv.gen->baseTiles = {Ref<SceneObject>(lv.import(kTileSets + "/base.tmx"))};
    lv.gen->mapTiles = {Ref<SceneObject>(lv.import(kTileSets + "/stone.tmx"))};
    lv.world.random().reseed(42);
    lv.gen->currentFloor.probability.init();
    lv.gen->loadTileSets();
    std::vector<floorPlanner::tileGrid> floors;
    for (int k = 0; k < 3; ++k) {
      lv.gen->mapOffset = k <= 1 ? 0 : (k - 1) * lv.gen->tileCount.y;
      floors.push_back(lv.gen->planFloor(k));
      lv.gen->currentMap = floors.back();
      for (int i = 0; i < drawsBetween; ++i) lv.world.random().value();
    }
    EXPECT_EQ(floors[0].at(0, 0).tileId, lv.gen->startTile.id);
    std::vector<int32_t> ids;
    for (const auto& f : floors)
      for (const auto& c : f.cells) ids.push_back(c.tileId);
    return ids;
  };
  EXPECT_EQ(plan(0), plan(25));
}

}  // namespace
}  // namespace spire
