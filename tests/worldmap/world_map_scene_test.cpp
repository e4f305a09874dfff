// The world map scene through the control port: what a fresh map shows, choosing a tower by
// clicking where it stands, Play, a completed location after a restart, and turning by drag.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/completed_locations.h"
#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/line_renderer.h"
#include "platform/storage/settings_store.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"
#include "worldmap/location_registry.h"
#include "worldmap/world_map.h"

namespace spire {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class WorldMapScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spire_worldmap_scene_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    saveGameManager::useStore(std::make_shared<SettingsStore>(dir_));
    sceneLoader::loading = false;
    sceneLoader::clearPreviousScene();
    registerGameScenes(*registry_);
    open();
  }
  void TearDown() override {
    close();
    saveGameManager::useStore(nullptr);
    fs::remove_all(dir_);
  }
  // A run of the program: a new world that reads the store afresh.
  void open() {
    world_ = std::make_unique<World>(registry_);
    completedLocations::of(*world_).reload();
    locationRegistry::of(*world_).allLocations.clear();
    addHeadlessInput(*world_);
    port_ = std::make_unique<ControlPort>(*world_);
  }
  void close() {
    port_.reset();
    world_.reset();
  }
  json send(const std::string& line) {
    json j = json::parse(port_->handle(line));
    EXPECT_EQ(j["ok"], true) << line;
    return j;
  }
  // Loads the map and waits for its opening turn to settle.
  json openMap() {
    send("scene worldMap");
    json s = send("step 2");
    for (int i = 0; i < 600 && s["worldMap"]["turning"] == true; ++i) s = send("step 1");
    return s["worldMap"];
  }
  static const json* location(const json& map, const std::string& scene) {
    for (const json& l : map["locations"])
      if (l["scene"] == scene) return &l;
    return nullptr;
  }

  LogCapture quiet_;
  fs::path dir_;
  std::shared_ptr<SceneRegistry> registry_ = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world_;
  std::unique_ptr<ControlPort> port_;
};

TEST_F(WorldMapScene, AFreshMapShowsOneLocationAClickChoosesItAndPlayEntersIt) {
  json map = openMap();
  ASSERT_TRUE(map.is_object());
  EXPECT_EQ(map["turning"], false);
  const json* field = location(map, "field0-0");
  const json* tower = location(map, "tower0");
  ASSERT_TRUE(field && tower);
  EXPECT_EQ((*field)["shown"], true);
  EXPECT_EQ((*tower)["shown"], false);
  EXPECT_TRUE((*tower)["screen"].is_null());
  EXPECT_EQ(map["selected"], nullptr);
  ASSERT_TRUE((*field)["screen"].is_array());

  int x = int((*field)["screen"][0].get<float>()), y = int((*field)["screen"][1].get<float>());
  send("click " + std::to_string(x) + " " + std::to_string(y));
  map = send("step 2")["worldMap"];
  EXPECT_EQ(map["selected"], "field0-0");
  EXPECT_EQ(map["panelTitle"], "THE FIELDS");

  send("tap PLAY");
  json s = send("step 1");
  for (int i = 0; i < 400 && s["scene"] != "field0-0"; ++i) s = send("step 1");
  EXPECT_EQ(s["scene"], "field0-0");
  ASSERT_TRUE(sceneLoader::previousScene.has_value());
  EXPECT_EQ(*sceneLoader::previousScene, "worldMap");
}

TEST_F(WorldMapScene, AWonLocationIsBrokenAndTheNextShownAfterARestart) {
  // Won before this run's map was ever shown.
  locationRegistry::locationCompleted(*world_, "field0-0");
  close();
  open();
  json map = openMap();
  const json* field = location(map, "field0-0");
  const json* tower = location(map, "tower0");
  ASSERT_TRUE(field && tower);
  EXPECT_EQ((*field)["broken"], true);
  EXPECT_EQ((*tower)["shown"], true);
  EXPECT_EQ((*tower)["broken"], false);
  // The new tower carries the line back to the field.
  worldMap* globe = worldMap::self.in(*world_);
  ASSERT_NE(globe, nullptr);
  SceneObject* t = globe->towerOf("tower0");
  ASSERT_NE(t, nullptr);
  auto* line = t->getComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->enabled());
  EXPECT_GT(line->positionCount(), 2);
}

TEST_F(WorldMapScene, ADragTurnsTheGlobeAndAClickOnTheGlobeClearsTheChoice) {
  json map = openMap();
  worldMap* globe = worldMap::self.in(*world_);
  ASSERT_NE(globe, nullptr);
  const Quat before = globe->transform().rotation();
  // Across the globe's face (the window is 540 x 960; the globe stands in its upper part).
  send("drag 200 380 340 400 10");
  send("step 12");
  EXPECT_GT(Quat::angle(before, globe->transform().rotation()), 1.0f);
  EXPECT_FALSE(globe->moving);

  map = send("state")["worldMap"];
  const json* field = location(map, "field0-0");
  ASSERT_TRUE(field && (*field)["screen"].is_array());
  send("click " + std::to_string(int((*field)["screen"][0].get<float>())) + " " +
       std::to_string(int((*field)["screen"][1].get<float>())));
  EXPECT_EQ(send("step 2")["worldMap"]["selected"], "field0-0");
  send("click 270 380");  // the globe's middle, away from the tower
  EXPECT_EQ(send("step 2")["worldMap"]["selected"], nullptr);
}

}  // namespace
}  // namespace spire
