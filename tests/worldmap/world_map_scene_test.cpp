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
#include "platform/physics/picking3d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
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
  // Steps until the figure stands still (or `frames` pass); the map's state then.
  json settle(int frames = 600) {
    json s = send("state");
    for (int i = 0; i < frames && s["worldMap"]["figure"]["moving"] == true; ++i) s = send("step 1");
    return s["worldMap"];
  }
  void click(const json& screen) {
    send("click " + std::to_string(int(screen[0].get<float>())) + " " + std::to_string(int(screen[1].get<float>())));
  }
  // The first window pixel (from the top, scanning the globe's face) whose pick meets the globe
  // on walkable ground, or on ground that is not.
  std::optional<std::pair<int, int>> globePixel(bool walkable) {
    worldMap* globe = worldMap::self.in(*world_);
    Camera* cam = Camera::main(*world_);
    if (!globe || !cam) return std::nullopt;
    const Vec2 size = cam->targetSize();
    for (int y = 260; y < 520; y += 12)
      for (int x = 120; x < 420; x += 12) {
        Ray ray = cam->screenPointToRay({float(x), size.y - float(y), 0});
        RaycastHit3D hit;
        if (!physics3D::raycast(*world_, ray.origin, ray.direction, hit) || &hit.collider->object() != &globe->object())
          continue;
        if (globe->triangleIsWalkable(hit.triangleIndex) == walkable) return std::make_pair(x, y);
      }
    return std::nullopt;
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
  ASSERT_TRUE(sceneLoader::previousScene);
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

TEST_F(WorldMapScene, TheFigureWalksToTheTowerThenToTappedLandButNotOntoTheSea) {
  openMap();
  json map = settle();
  json fig = map["figure"];
  ASSERT_TRUE(fig.is_object());
  EXPECT_EQ(fig["moving"], false);
  EXPECT_NEAR(fig["height"].get<float>(), 1.065f, 1e-3f);
  // It stopped beside the first tower (a loose walk ends within 0.2 of it).
  const json* field = location(map, "field0-0");
  ASSERT_TRUE(field && (*field)["screen"].is_array() && fig["screen"].is_array());
  EXPECT_LT(std::hypot(fig["screen"][0].get<float>() - (*field)["screen"][0].get<float>(),
                       fig["screen"][1].get<float>() - (*field)["screen"][1].get<float>()),
            90.0f);

  auto land = globePixel(true);
  auto sea = globePixel(false);
  ASSERT_TRUE(land && sea);
  // A precise walk to land ends there (compared on the sphere the figure walks), upright and
  // square to the camera wherever it stands.
  send("click " + std::to_string(land->first) + " " + std::to_string(land->second));
  EXPECT_EQ(send("step 2")["worldMap"]["figure"]["moving"], true);
  fig = settle()["figure"];
  EXPECT_EQ(fig["moving"], false) << "the precise walk never finished";
  EXPECT_LT(std::hypot(fig["screen"][0].get<float>() - float(land->first), fig["screen"][1].get<float>() - float(land->second)),
            20.0f);
  EXPECT_GT(fig["upright"].get<float>(), 0.999f);
  EXPECT_GT(fig["facing"].get<float>(), 0.999f);

  // The sea clears the choice but nobody walks into it.
  click((*field)["screen"]);
  ASSERT_EQ(send("step 2")["worldMap"]["selected"], "field0-0");
  settle();
  const json before = send("state")["worldMap"]["figure"]["position"];
  send("click " + std::to_string(sea->first) + " " + std::to_string(sea->second));
  map = send("step 30")["worldMap"];
  EXPECT_EQ(map["selected"], nullptr);
  EXPECT_EQ(map["figure"]["moving"], false);
  EXPECT_EQ(map["figure"]["position"], before);
}

TEST_F(WorldMapScene, AChosenTowerBlinksItsLineComesAfterTwoSecondsAndTheGlobeUndoesBoth) {
  json map = openMap();
  worldMap* globe = worldMap::self.in(*world_);
  ASSERT_NE(globe, nullptr);
  auto* renderer = globe->towerOf("field0-0")->getComponent<MeshRenderer>();
  const std::shared_ptr<Material> own = renderer->sharedMaterials.at(0);

  click((*location(map, "field0-0"))["screen"]);
  map = send("step 1")["worldMap"];
  EXPECT_EQ(map["blinkLit"], true) << "the blink starts lit";
  EXPECT_EQ(map["bendyLine"], false);
  // Over the next 1.9 s the tower blinks off and on again; the line waits.
  int offs = 0, ons = 0;
  bool lit = true;
  for (int i = 0; i < 112; ++i) {
    map = send("step 1")["worldMap"];
    if (map["blinkLit"] != lit) (lit = !lit) ? ++ons : ++offs;
    ASSERT_EQ(map["bendyLine"], false) << "frame " << i;
  }
  EXPECT_GE(offs, 1);
  EXPECT_GE(ons, 1);
  map = send("step 12")["worldMap"];
  EXPECT_EQ(map["bendyLine"], true);

  // A tap on the globe away from the tower: no choice, no blink, no line, the tower's own look.
  auto land = globePixel(true);
  ASSERT_TRUE(land);
  send("click " + std::to_string(land->first) + " " + std::to_string(land->second));
  map = send("step 2")["worldMap"];
  EXPECT_EQ(map["selected"], nullptr);
  EXPECT_TRUE(map["blinkLit"].is_null());
  EXPECT_EQ(map["bendyLine"], false);
  EXPECT_EQ(map["panelTitle"], "THE WORLD");
  EXPECT_EQ(renderer->sharedMaterials.at(0), own);
}

TEST_F(WorldMapScene, AWonLocationsTowerCollapsesOnTheVisitAndATapSkipsAheadAndChoosesIt) {
  locationRegistry::locationCompleted(*world_, "field0-0");
  close();
  open();
  send("scene worldMap");
  json map = send("step 2")["worldMap"];
  const json* field = location(map, "field0-0");
  ASSERT_TRUE(field && (*field)["collapse"].is_object());
  EXPECT_LT((*field)["collapse"]["time"].get<float>(), 0.1f);
  EXPECT_EQ((*field)["collapse"]["towerShown"], false);
  EXPECT_EQ(map["figure"]["moving"], true) << "the figure sets off from the won location to the next";

  // The ruin shows again from 3 s; a tap on the collapse before 8 s jumps it to 8 s and chooses.
  map = send("step 190")["worldMap"];
  field = location(map, "field0-0");
  EXPECT_EQ((*field)["collapse"]["towerShown"], true);
  ASSERT_TRUE((*field)["collapse"]["screen"].is_array());
  worldMap* globe = worldMap::self.in(*world_);
  ASSERT_NE(globe, nullptr);
  auto* ruin = globe->towerOf("field0-0")->getComponent<MeshRenderer>();
  const std::shared_ptr<Material> ruinLook = ruin->sharedMaterials.at(0);
  click((*field)["collapse"]["screen"]);
  map = send("step 1")["worldMap"];
  field = location(map, "field0-0");
  EXPECT_GE((*field)["collapse"]["time"].get<float>(), 8.0f);
  EXPECT_EQ(map["selected"], "field0-0");
  EXPECT_EQ(map["blinkLit"], true);

  // Choosing the next tower gives the ruin its own look back.
  const json* tower = location(map, "tower0");
  ASSERT_TRUE(tower && (*tower)["screen"].is_array());
  click((*tower)["screen"]);
  map = send("step 2")["worldMap"];
  EXPECT_EQ(map["selected"], "tower0");
  EXPECT_EQ(ruin->sharedMaterials.at(0), ruinLook);

  // At 12 s the collapse is over and gone; the ruin stays, and can still be chosen.
  map = send("step 250")["worldMap"];
  field = location(map, "field0-0");
  EXPECT_TRUE((*field)["collapse"].is_null());
  ASSERT_TRUE((*field)["screen"].is_array());
  click((*field)["screen"]);
  EXPECT_EQ(send("step 2")["worldMap"]["selected"], "field0-0");
}

}  // namespace
}  // namespace spire
