// The world map's registry, the stored completion marks and the lines between locations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/completed_locations.h"
#include "core/save_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/settings_store.h"
#include "worldmap/location_registry.h"
#include "worldmap/surface_line.h"

namespace spire {
namespace {

namespace fs = std::filesystem;

mapLocation place(const std::string& scene, Vec3 pos) {
  mapLocation l;
  l.name = scene;
  l.sceneName = scene;
  l.pos = pos;
  return l;
}

const std::vector<mapLocation> kThree = {place("a", {0, 1, 0}), place("b", {1, 1, 0}), place("c", {1, 0, 0})};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spire_worldmap_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    saveGameManager::useStore(std::make_shared<SettingsStore>(dir_));
    world_ = std::make_unique<World>();
  }
  void TearDown() override {
    world_.reset();
    saveGameManager::useStore(nullptr);
    fs::remove_all(dir_);
  }
  // A restart: a new world whose parts read the store afresh.
  void restart() {
    world_.reset();
    world_ = std::make_unique<World>();
    completedLocations::of(*world_).reload();
    locationRegistry::of(*world_).allLocations.clear();
  }
  fs::path dir_;
  std::unique_ptr<World> world_;
};

TEST_F(RegistryTest, ShowsTheCompletedLocationsAndTheFirstOpenOne) {
  auto& reg = locationRegistry::of(*world_);
  reg.sync(*world_, kThree);
  EXPECT_EQ(reg.shownCount(), 1);
  locationRegistry::locationCompleted(*world_, "a");
  EXPECT_TRUE(reg.find("a")->destroyed);
  EXPECT_EQ(reg.shownCount(), 2);
  locationRegistry::locationCompleted(*world_, "b");
  locationRegistry::locationCompleted(*world_, "c");
  EXPECT_EQ(reg.shownCount(), 3);
}

// What the main menu's PLAY goes on to, read from the stored marks alone.
TEST_F(RegistryTest, TheNextLocationIsTheFirstOpenOneOrTheLast) {
  EXPECT_EQ(locationRegistry::nextLocation(*world_, {}), "");
  EXPECT_EQ(locationRegistry::nextLocation(*world_, kThree), "a");
  completedLocations::of(*world_).markCompleted("a");
  EXPECT_EQ(locationRegistry::nextLocation(*world_, kThree), "b");
  completedLocations::of(*world_).markCompleted("c");  // won out of order: b is still open
  EXPECT_EQ(locationRegistry::nextLocation(*world_, kThree), "b");
  completedLocations::of(*world_).markCompleted("b");
  EXPECT_EQ(locationRegistry::nextLocation(*world_, kThree), "c");
  restart();
  EXPECT_EQ(locationRegistry::nextLocation(*world_, kThree), "c");
}

TEST_F(RegistryTest, CompletionSurvivesARestartAndAWinBeforeTheMapWasShown) {
  LogCapture log;
  // Won before any map registered its locations: logged, and still kept.
  locationRegistry::locationCompleted(*world_, "a");
  EXPECT_TRUE(log.contains("location hasn't been properly registered on the worldmap"));
  restart();
  auto& reg = locationRegistry::of(*world_);
  reg.sync(*world_, kThree);
  EXPECT_TRUE(reg.find("a")->completed);
  EXPECT_FALSE(reg.find("b")->completed);
  EXPECT_EQ(reg.shownCount(), 2);
  // The save record's own key is untouched.
  EXPECT_FALSE(saveGameManager::store().has(saveGameManager::kSaveKey));
}

TEST_F(RegistryTest, AnotherMapWithTheSameCountReplacesTheRecords) {
  auto& reg = locationRegistry::of(*world_);
  reg.sync(*world_, kThree);
  std::vector<mapLocation> other = {place("x", {0, 1, 0}), place("y", {1, 1, 0}), place("z", {1, 0, 0})};
  reg.sync(*world_, other);
  ASSERT_EQ(reg.allLocations.size(), 3u);
  EXPECT_EQ(reg.allLocations[0].sceneName, "x");
  EXPECT_EQ(reg.find("a"), nullptr);
  // A record that no longer matches the map's (a text changed) gives way to the map's own.
  reg.allLocations[1].name = "stale";
  reg.sync(*world_, other);
  EXPECT_EQ(reg.allLocations[1].name, "y");
}

TEST_F(RegistryTest, ADoubledSceneNameKeepsTheFirstAndSaysSo) {
  LogCapture log;
  auto& reg = locationRegistry::of(*world_);
  reg.sync(*world_, {place("a", {0, 1, 0}), place("a", {1, 0, 0})});
  ASSERT_EQ(reg.allLocations.size(), 1u);
  EXPECT_EQ(reg.allLocations[0].pos.x, 0);
  EXPECT_TRUE(log.contains("listed twice"));
}

TEST_F(RegistryTest, UnreadableStoredMarksStartEmpty) {
  LogCapture log;
  saveGameManager::store().set(completedLocations::kStoreKey, "{not json");
  completedLocations::of(*world_).reload();
  EXPECT_FALSE(completedLocations::of(*world_).isCompleted("a"));
  EXPECT_TRUE(log.contains("unreadable"));
}

TEST(SurfaceLine, PointsPerDistance) {
  struct Case {
    Vec3 a, b;
    size_t points;
  };
  const Case cases[] = {
      {{0, 1, 0}, {1, 1, 0}, 11},   // 1 apart
      {{0, 1, 0}, {0.5f, 1, 0}, 7},  // 0.5 apart: the last sample at t = 1.2, clamped
      {{0, 1, 0}, {0, 1, 0}, 1},     // one point: terminates with that point
      {{0, 0, 0}, {0, 0, 0}, 1},     // no direction at all
  };
  LogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
    auto pts = surfaceLine(c.a, c.b);
    ASSERT_EQ(pts.size(), c.points);
    for (Vec3 p : pts) EXPECT_NEAR(p.length(), 1.2f, 1e-5f);
    Vec3 end = spherize(c.b, 1, 0.2f);
    EXPECT_NEAR(Vec3::distance(pts.back(), end), 0, 1e-5f);
    EXPECT_NEAR(Vec3::distance(pts.front(), spherize(c.a, 1, 0.2f)), 0, 1e-5f);
  }
}

TEST(SurfaceLine, DistancesTooFarOrNotFiniteGiveNoLineAndALog) {
  LogCapture log;
  EXPECT_TRUE(surfaceLine({0, 0, 0}, {1e30f, 0, 0}).empty());
  EXPECT_TRUE(surfaceLine({0, 0, 0}, {INFINITY, 0, 0}).empty());
  EXPECT_TRUE(log.contains("left out"));
}

}  // namespace
}  // namespace spire
