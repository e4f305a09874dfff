// The tower's floors stay climbable: planned from the shipped tile sets as spire-tower plans
// them, over many seeds, with the level's own floors and with every rate raised to 0.3.
#include <gtest/gtest.h>

#include "generation/floor_sequence.h"
#include "generation/level_generator.h"
#include "generation/tile_sets.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "scenes/scene_list.h"
#include "scenes/tower_floors.h"
#include "scenes/tower_levels.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;

struct ShippedSets {
  tileSetLists lists;
  std::vector<H::room> rooms;
  // mapSets: the map tile sets after "base", as a level lists them.
  explicit ShippedSets(const std::vector<std::string>& mapSets = {"stone", "garden"}) {
    const std::string dir = std::string(SPIRE_ASSET_DIR) + "/tilesets/";
    int32_t nextId = 0;
    std::string error;
    std::vector<std::vector<H::tile>> sets;
    tileSetFile f;
    std::vector<std::string> names = {"base"};
    names.insert(names.end(), mapSets.begin(), mapSets.end());
    for (const std::string& name : names) {
      EXPECT_TRUE(readTileSetFile(dir + name + ".tmx", sets.empty(), 8.0f, nextId, f, error)) << error;
      sets.push_back(f.templates);
    }
    const int cellW = f.width, cellH = f.height;
    EXPECT_TRUE(readTileSetFile(dir + "rooms.tmx", false, 8.0f, nextId, f, error)) << error;
    for (size_t i = 0; i < f.roomNames.size(); ++i) {
      H::room r;
      r.size = {f.width / cellW, f.height / cellH};
      rooms.push_back(r);
    }
    std::vector<H::tile> base = sets[0];
    sets.erase(sets.begin());
    assembleTileLists(lists, std::move(base), std::move(sets));
  }
};

TEST(TowerFloors, MainPathClimbsFiveFloorsForSeedsOneToAThousand) {
  const ShippedSets both;
  H::floorSettings rates;
  auto& p = rates.probability;
  p.useMapTiles = p.connectRateHorizontal = p.connectRateVertical = p.extrudeTiles = p.spawnBuilder =
      p.facadeDecoration = 0.3f;
  struct Case {
    std::string name;
    std::vector<H::floorSettings> floors;
    const ShippedSets* sets;
  };
  // Two main-path passes: the second marks no cells, and each next floor starts where it left.
  H::floorSettings twoPaths;
  twoPaths.mainPathAmount = 2;
  std::vector<Case> cases = {
      {"tower0", towerFloorSettings(), &both}, {"every rate 0.3", {rates}, &both}, {"two main paths", {twoPaths}, &both}};
  // The later towers, each on its own map tile sets.
  std::vector<std::unique_ptr<ShippedSets>> own;
  for (const towerLevel& level : towerLevels())
    if (level.scene != "tower0") {
      own.push_back(std::make_unique<ShippedSets>(level.mapTileSets));
      cases.push_back({level.scene, level.floors, own.back().get()});
    }
  LogCapture quiet;
  for (const Case& c : cases) {
    const ShippedSets& shipped = *c.sets;
    int failures = 0;
    for (int seed = 1; seed <= 1000; ++seed) {
      tileSetLists lists = shipped.lists;  // floor lists grow as floors are planned
      std::vector<H::floorSettings> floors = c.floors;
      for (auto& f : floors) f.probability.init();
      Random random(seed);
      floorPlanner planner;
      planner.setRandom(random);
      for (const H::room& r : shipped.rooms) planner.roomBag.Add(r);
      floorSequence sequence(planner, lists);
      sequence.setFloors(&floors);
      for (int k = 0; k < 5; ++k) sequence.next();
      const mainPathCheck check = checkMainPath(sequence.floors());
      if (!check.ok && ++failures <= 3) ADD_FAILURE() << c.name << " seed " << seed << ": " << check.message;
    }
    EXPECT_EQ(failures, 0) << c.name;
  }
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

// What spire-tower --scene tower0 --seed 7 plans is what "tower0" streams after --seed 7, whatever
// the streaming draws from the shared generator on the way up.
TEST(TowerFloors, TheLevelStreamsTheFloorsTheToolPlans) {
  LogCapture quiet;
  const ShippedSets shipped;
  tileSetLists lists = shipped.lists;
  std::vector<H::floorSettings> floors = towerFloorSettings();
  for (auto& f : floors) f.probability.init();
  Random random(7);
  floorPlanner planner;
  planner.setRandom(random);
  for (const H::room& r : shipped.rooms) planner.roomBag.Add(r);
  floorSequence sequence(planner, lists);
  sequence.setFloors(&floors);

  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  world.random().reseed(7);
  world.loadSceneNow("tower0");
  world.frame(1.0f / 60);
  levelGenerator* gen = levelGenerator::self.get();
  ASSERT_NE(gen, nullptr);
  auto ids = [](const floorPlanner::tileGrid& g) {
    std::vector<int32_t> out;
    for (const auto& c : g.cells) out.push_back(c.room ? -1 : c.tileId);
    return out;
  };
  EXPECT_EQ(ids(gen->currentMap), ids(sequence.next()));
  // Streaming in between draws from the shared generator (filler depths, treasure, rates).
  // Streaming centres on the player when there is one; without it, on the camera this loop climbs.
  if (SceneObject* p = world.findWithTag("Player")) p->setActive(false);
  Transform& cam = Camera::main(world)->transform();
  const Random::State before = world.random().state();
  for (int k = 1; k <= 4; ++k) {
    while (gen->currentFloorIndex < k) {
      const Vec3 p = cam.position();
      cam.setPosition({p.x, p.y + 2, p.z});
      gen->streamStep();
    }
    SCOPED_TRACE(k);
    EXPECT_EQ(ids(gen->currentFloorCache), ids(sequence.next()));
  }
  EXPECT_NE(world.random().state(), before);
}

}  // namespace
}  // namespace spire
