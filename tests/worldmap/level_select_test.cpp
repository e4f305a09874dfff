// The level-select map: stepping with wrap-around, the camera's glide, markers made from their
// points and data (bounded by both), lock signs from the stored progress, a tapped marker's
// index, the project link; and the tile-map debug utility painting its own layer only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/completed_locations.h"
#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/storage/settings_store.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"
#include "worldmap/game_map.h"
#include "worldmap/level_select_rules.h"

namespace spire {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(LevelSelectRules, StepsWrapAroundAndTheGlideHalvesTheGap) {
  const struct {
    int index, dir, count, expected;
  } steps[] = {{0, -1, 3, 2}, {2, 1, 3, 0}, {1, 1, 3, 2}, {1, -1, 3, 0}, {0, 1, 1, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.index << " + " << s.dir << " of " << s.count);
    EXPECT_EQ(wrapLevelIndex(s.index, s.dir, s.count), s.expected);
  }
  Vec2 at{0, 0};
  const Vec2 to{8, -4};
  for (float gap : {2.0f, 1.0f, 0.5f}) {
    at = glideStep(at, to, 0.5f);
    EXPECT_NEAR(Vec2::distance(at, to), gap * std::sqrt(5.0f), 1e-4f);
  }
}

// A GameMap in a bare world: `points` marker points, `entries` levels of data.
struct TinyMap {
  LogCapture log;
  World world;
  GameMap* map = nullptr;
  TinyMap(int points, int entries) {
    SceneObject& rig = world.createObject("rig");
    SceneObject& cam = world.createObject("cam", &rig);
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    SceneObject& pts = world.createObject("points");
    for (int i = 0; i < points; ++i) world.createObject("p", &pts).transform().setPosition({float(i) * 4, 0, 0});
    SceneObject& holder = world.createObject("holder");
    SceneObject& tmpl = world.createObject("level", &holder);
    for (const char* n : {"title", "description", "button", "lock"}) world.createObject(n, &tmpl);
    holder.setActive(false);
    map = &world.createObject("map").addComponent<GameMap>();
    for (int i = 0; i < entries; ++i) map->levelsData.push_back({"L" + std::to_string(i), "", i % 2 == 1});
    map->points = Ref<SceneObject>(&pts);
    map->levelTemplate = Ref<SceneObject>(&tmpl);
    world.frame(1.0f / 60);
  }
};

TEST(GameMap, MarkersAreBoundedByPointsAndDataAndNoMarkersIsNoFault) {
  {
    TinyMap fewer(3, 2);  // more points than data: the data's end is not read past
    EXPECT_EQ(fewer.map->markers.size(), 2u);
    EXPECT_TRUE(fewer.log.contains("3 marker points but 2 levels"));
    ASSERT_TRUE(fewer.map->markers[1].get());
    EXPECT_TRUE(fewer.map->markers[1].get()->children()[3]->activeSelf()) << "a locked level shows its lock";
    EXPECT_FALSE(fewer.map->markers[0].get()->children()[3]->activeSelf());
    fewer.map->ClickLeft();
    EXPECT_EQ(fewer.map->currentIndex, 1) << "left from the first wraps to the last marker";
  }
  {
    TinyMap none(0, 2);  // no markers: no glide target, no step
    EXPECT_TRUE(none.map->markers.empty());
    none.map->ClickRight();
    none.world.frame(1.0f / 60);
    EXPECT_EQ(none.map->currentIndex, 0);
  }
}

class LevelSelectScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spire_level_select_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    saveGameManager::useStore(std::make_shared<SettingsStore>(dir_));
    sceneLoader::loading = false;
    registerGameScenes(*registry_);
    world_ = std::make_unique<World>(registry_);
    completedLocations::of(*world_).reload();
    addHeadlessInput(*world_);
    port_ = std::make_unique<ControlPort>(*world_);
  }
  void TearDown() override {
    port_.reset();
    world_.reset();
    saveGameManager::useStore(nullptr);
    fs::remove_all(dir_);
  }
  json send(const std::string& line) {
    json j = json::parse(port_->handle(line));
    EXPECT_EQ(j["ok"], true) << line;
    return j;
  }
  LogCapture log_;
  fs::path dir_;
  std::shared_ptr<SceneRegistry> registry_ = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world_;
  std::unique_ptr<ControlPort> port_;
};

TEST_F(LevelSelectScene, LocksFollowProgressButtonsStepAndGlideAndAMarkerReportsItsIndex) {
  completedLocations::of(*world_).markCompleted("field0-0");
  send("scene levelSelect");
  json ls = send("step 30")["levelSelect"];
  ASSERT_TRUE(ls.is_object());
  ASSERT_EQ(ls["markers"].size(), 4u);
  const bool locks[] = {false, false, true, true};  // the won fields, the next tower, then locked
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ls["markers"][i]["locked"], locks[i]);
    EXPECT_EQ(ls["markers"][i]["lockShown"], locks[i]);
  }
  EXPECT_EQ(ls["markers"][1]["title"], "The First Spire");

  send("tap >");  // a click: pressed, and let go (which clicks) the next frame
  ls = send("step 2")["levelSelect"];
  ASSERT_EQ(ls["selected"], 1);
  // Half the way each frame: the rig moves toward marker 1, six to the right.
  const float x1 = ls["rig"][0].get<float>();
  const float x2 = send("step 1")["levelSelect"]["rig"][0].get<float>();
  EXPECT_NEAR(6 - x2, (6 - x1) / 2, 1e-3f);
  ls = send("step 40")["levelSelect"];
  EXPECT_NEAR(ls["rig"][0].get<float>(), 6, 1e-3f);

  // The marker in view reports its index when tapped.
  ASSERT_TRUE(ls["markers"][1]["screen"].is_array());
  send("click " + std::to_string(int(ls["markers"][1]["screen"][0].get<float>())) + " " +
       std::to_string(int(ls["markers"][1]["screen"][1].get<float>()) - 60));
  ls = send("step 2")["levelSelect"];
  EXPECT_EQ(ls["lastTapped"], 1);
  EXPECT_TRUE(log_.contains("levelSelect: marker 1"));

  // Left twice from the second wraps round to the last.
  send("tap <");
  send("step 2");
  send("tap <");
  EXPECT_EQ(send("step 2")["levelSelect"]["selected"], 3);

  // The project's page goes to the platform's opener (which, with no display, says so).
  send("tap PROJECT PAGE");
  send("step 2");
  EXPECT_TRUE(log_.contains("openURL: no display to open https://"));
}

TEST_F(LevelSelectScene, TheTileMapDebugUtilityPaintsItsOwnLayerOnly) {
  send("scene tileMapDebug");
  json c = send("step 2")["changeMapTexture"];
  ASSERT_TRUE(c.is_object());
  ASSERT_EQ(c["layers"].size(), 2u);
  for (const json& layer : c["layers"]) {
    SCOPED_TRACE(layer["name"].get<std::string>());
    EXPECT_GT(layer["filled"].get<int>(), 0);
    // The painted layer shows the test tile in every filled cell; the copy sharing its tiles none.
    EXPECT_EQ(layer["showingTest"], layer["name"] == "painted" ? layer["filled"].get<int>() : 0);
  }
  EXPECT_EQ(c["changedCells"], c["layers"][0]["filled"]);
}

}  // namespace
}  // namespace spire
