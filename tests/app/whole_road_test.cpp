// The whole road of a new player, through the control port alone (state, ui, tap, click, place):
// the first start's boot, the introduction and its book, the first field with a side level in and
// out and its end, the world map, a short tower won, and the map again with that tower broken;
// then a restart goes to the main menu with the progress kept, and the options' reset makes the
// next start a first start again. The climbs are shortened with `place` (the tower's top is
// brought within reach); every scene of the road is passed through.
//
// With SPIRE_SHOTS set it walks the same road in a hidden window, portrait and landscape, and
// writes a picture of every screen on the way (run by hand):
//   SPIRE_SHOTS=/tmp/road build/release/tests/app/test_app --gtest_filter='WholeRoad.*'
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/cloud_save_manager.h"
#include "core/completed_locations.h"
#include "core/game_manager.h"
#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/fresh_store.h"
#include "support/headless_world.h"

namespace spire {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// tower0 with its top 60 above where the player lands (a short climb), so `place` can finish it
// at once.
void shortTower(SceneRegistry& registry) {
  SceneBuilder tower = *registry.find("tower0");
  registry.add("tower0", [tower](Scene& scene) {
    tower(scene);
    for (SceneObject* o : scene.rootObjects())
      if (auto* rules = o->getComponentInChildren<gameManager>(true))
        for (SceneObject* p : scene.rootObjects())
          if (p->compareTag("Player")) rules->topHeight = p->transform().position().y + 60;
  });
}

// One run of the program: a world on the shared store, with a hidden window when pictures are
// wanted, and its control port.
struct programRun {
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  std::unique_ptr<ControlPort> port;
  programRun(std::shared_ptr<SceneRegistry> registry, Vec2 size, bool pictures) {
    world = std::make_unique<World>(std::move(registry));
    world->random().reseed(3);
    addHeadlessInput(*world);
    if (pictures) {
      WindowOptions o;
      o.width = int(size.x);
      o.height = int(size.y);
      o.hidden = true;
      o.vsync = false;
      window = Window::create(o);
      if (window) window->attach(*world);
    }
    if (!window) world->getOrAddSystem<RenderSystem>().setScreenSize(size);
    port = std::make_unique<ControlPort>(*world);
    if (window) {
      port->screenshot = [w = world.get()](const std::string& path, std::string* error) {
        return captureScreenshot(*w, path, error);
      };
      port->afterFrame = [win = window.get(), w = world.get()] {
        SDL_PumpEvents();
        win->sync(*w);
        win->swap();
      };
    }
  }
  ~programRun() {
    port.reset();
    world.reset();
    window.reset();
  }
};

class WholeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = useFreshStore("spire_whole_road_" + std::to_string(::getpid()));
    registerGameScenes(*registry_);
    shortTower(*registry_);
    if (const char* d = std::getenv("SPIRE_SHOTS")) shots_ = d;
  }
  void TearDown() override {
    run_.reset();
    saveGameManager::currentSave.reset();
    saveGameManager::useStore(nullptr);
    sceneLoader::loading = false;
    sceneLoader::clearPreviousScene();
    cloudSaves::reset();
    fs::remove_all(dir_);
  }

  // A start of the program: what a restart keeps is the store alone.
  void start(Vec2 size) {
    run_.reset();
    // The shaders' globals are the process's, not the world's: a new program starts without them.
    RenderSystem::globals().clear();
    saveGameManager::currentSave.reset();
    sceneLoader::loading = false;
    sceneLoader::clearPreviousScene();
    size_ = size;
    run_ = std::make_unique<programRun>(registry_, size, !shots_.empty());
    if (!shots_.empty()) ASSERT_TRUE(run_->window) << "no offscreen window for the pictures";
    completedLocations::of(*run_->world).reload();
    run_->world->loadSceneNow("boot");
  }

  json send(const std::string& line) { return json::parse(run_->port->handle(line)); }
  json ok(const std::string& line) {
    json j = send(line);
    EXPECT_EQ(j["ok"], true) << line << ": " << j.dump().substr(0, 400);
    return j;
  }
  json stepUntil(int frames, const std::function<bool(const json&)>& done) {
    json s = ok("state");
    for (int i = 0; i < frames && !done(s); ++i) s = ok("step 1");
    return s;
  }
  static std::function<bool(const json&)> inScene(const std::string& name) {
    return [name](const json& s) { return s["scene"] == name && !sceneLoader::loading && s["wipe"]["covering"] == false; };
  }
  // A picture of the screen now, named by the step of the road and the window's shape.
  void shot(const std::string& name) {
    if (shots_.empty()) return;
    fs::create_directories(shots_);
    const std::string path = shots_ + "/" + name + "_" + std::to_string(int(size_.x)) + "x" + std::to_string(int(size_.y)) + ".png";
    ok("screenshot " + path);
    std::fprintf(stderr, "wrote %s\n", path.c_str());
  }
  json widget(const std::string& label) {
    json ui = ok("ui")["ui"];
    for (const json& e : ui)
      if (e["label"] == label) return e;
    return nullptr;
  }
  // Taps a button once it takes input and has stopped moving (walls fly in block by block).
  void tapWhenReady(const std::string& label) {
    json last;
    stepUntil(300, [&](const json&) {
      json w = widget(label);
      bool still = w.is_object() && w["interactable"] == true && last.is_object() && w["rect"] == last["rect"];
      last = w;
      return still;
    });
    ok("tap " + label);
  }
  std::string placeAt(float x, float y) { return "place " + std::to_string(x) + " " + std::to_string(y); }
  // Puts the player beside a point, lets the cells there stream in, then on it.
  void reach(float x, float y) {
    ok(placeAt(x - 2, y));
    ok("step 5");
    ok(placeAt(x, y));
  }
  static json location(const json& s, const std::string& scene) {
    for (const json& l : s["worldMap"]["locations"])
      if (l["scene"] == scene) return l;
    return nullptr;
  }

  // The road from a first start to a broken tower; the checks are the same in both shapes.
  void walkTheRoad(Vec2 size);

  fs::path dir_;
  std::string shots_;
  Vec2 size_{540, 960};
  std::shared_ptr<SceneRegistry> registry_ = std::make_shared<SceneRegistry>();
  std::unique_ptr<programRun> run_;
};

void WholeRoad::walkTheRoad(Vec2 size) {
  // ---- a first start: the boot, then the introduction
  start(size);
  json s = ok("step 20");
  EXPECT_EQ(s["scene"], "boot");
  shot("01_boot");
  s = stepUntil(600, inScene("introduction"));
  ASSERT_EQ(s["scene"], "introduction") << "a first start goes to the introduction";
  EXPECT_EQ(s["story"]["finishedIntro"], false);
  s = ok("step 150");
  shot("02_introduction");
  s = stepUntil(60 * 25, [](const json& st) { return st["introduction"].is_object() && st["introduction"]["ending"] == true; });
  ASSERT_EQ(s["introduction"]["ending"], true) << "the player never reached the tower's door";
  s = ok("step 150");
  shot("03_introduction_closing");
  s = stepUntil(60 * 8, [](const json& st) { return st["book"].is_object(); });
  ASSERT_TRUE(s["book"].is_object()) << "the closing book never opened";
  s = ok("step 60");
  shot("04_book");
  for (int i = 0; i < 400 && !(s["introduction"].is_object() && s["introduction"]["leaving"] == true); ++i) {
    if (s["book"].is_object()) ok("click " + std::to_string(int(size.x / 2)) + " " + std::to_string(int(size.y / 2)));
    s = ok("step 10");
  }
  ASSERT_EQ(s["introduction"]["leaving"], true) << "the book never closed";
  EXPECT_EQ(ok("save")["record"]["story"]["finishedIntro"], true) << "the finished introduction is stored at once";

  // ---- the first field: a side level in and out, then its end
  s = stepUntil(60 * 10, inScene("field0-0"));
  ASSERT_EQ(s["scene"], "field0-0");
  s = ok("step 60");
  shot("05_field");
  // Up the field a few floors at a time (a climb would take minutes) until a portal streams in.
  ASSERT_TRUE(s["fieldEnd"].is_object()) << "the field has an end at its top";
  const float endY = s["fieldEnd"]["y"], x = s["player"]["x"];
  json portal;
  // A portal's cell is built only when it comes into view, and the field wraps round: up the
  // field at the start's column first, then a quarter of the way round each time.
  const float startY = s["player"]["y"];
  for (int turn = 0; turn < 4 && !portal.is_object(); ++turn)
  for (float y = startY; y < endY && !portal.is_object(); y += 10) {
    ok(placeAt(x + 54 * turn, y));
    // The floors stream in around the camera, which follows the player a moment behind.
    s = stepUntil(60, [](const json& st) {
      return std::abs(st["camera"]["y"].get<float>() - st["player"]["y"].get<float>()) < 4;
    });
    s = ok("step 5");
    for (const json& p : s["portals"].is_array() ? s["portals"] : json::array())
      if (p["exit"] == false && !portal.is_object()) portal = p;
  }
  ASSERT_TRUE(portal.is_object()) << "no portal streamed in on the way up the field";
  // A portal stays shut for its first moments.
  ok(placeAt(portal["x"].get<float>() - 3, portal["y"]));
  s = ok("step 150");
  reach(portal["x"], portal["y"]);
  s = stepUntil(900, [](const json& st) {
    return st["sideLevel"].is_object() && st["sideLevel"]["loaded"] == true && st["sideLevel"]["changing"] == false;
  });
  ASSERT_EQ(s["sideLevel"]["loaded"], true) << s["sideLevel"].dump();
  EXPECT_EQ(s["scenes"], json::array({"field0-0", portal["level"]}));
  s = ok("step 150");  // the exit opens after 2 s
  shot("06_side_level");
  json exit;
  for (const json& p : s["portals"].is_array() ? s["portals"] : json::array())
    if (p["exit"] == true && p["open"] == true) exit = p;
  ASSERT_TRUE(exit.is_object()) << "the side level has no open exit: " << s["portals"].dump();
  reach(exit["x"], exit["y"]);
  s = stepUntil(900, [](const json& st) {
    return st["sideLevel"].is_object() && st["sideLevel"]["loaded"] == false && st["sideLevel"]["changing"] == false;
  });
  ASSERT_EQ(s["sideLevel"]["loaded"], false) << "the side level's exit did not bring the player back";
  EXPECT_EQ(s["scenes"], json::array({"field0-0"}));

  reach(x, endY);
  s = stepUntil(60 * 10, [](const json& st) { return st["fieldEnd"]["jumping"] == true; });
  ASSERT_EQ(s["fieldEnd"]["jumping"], true) << "the big jump never ended";
  // Out of the end's area long enough for the camera to come back down to the field's top, so the
  // break is in view; then the second touch.
  ok(placeAt(x, endY - 12));
  ok("step 90");
  ok(placeAt(x, endY));
  s = stepUntil(10, [](const json& st) { return st["fieldEnd"]["broken"] == true; });
  ASSERT_EQ(s["fieldEnd"]["broken"], true) << "the second touch breaks the field's tower";
  s = ok("step 8");
  shot("07_field_end");
  s = ok("step 60");
  shot("08_field_falling");

  // ---- on to the world map (through the main menu when the field's exit leads there)
  s = stepUntil(60 * 25, [](const json& st) {
    return (st["scene"] == "worldMap" || st["scene"] == "mainMenu") && !sceneLoader::loading && st["wipe"]["covering"] == false;
  });
  if (s["scene"] == "mainMenu") {
    s = ok("step 90");
    shot("08_main_menu_from_the_field");
    tapWhenReady("PLAY");
    s = stepUntil(600, inScene("worldMap"));
  }
  ASSERT_EQ(s["scene"], "worldMap");
  s = ok("step 200");  // the globe turns toward the next location
  shot("09_world_map");
  json field = location(s, "field0-0"), tower = location(s, "tower0");
  ASSERT_TRUE(field.is_object() && tower.is_object()) << s["worldMap"].dump();
  EXPECT_EQ(field["completed"], true) << "the field is finished";
  ASSERT_EQ(tower["shown"], true) << "the next location stands on the map";
  EXPECT_EQ(tower["completed"], false);
  ASSERT_TRUE(tower["screen"].is_array()) << "the next location's tower is in view: " << tower.dump();
  ok("click " + std::to_string(int(tower["screen"][0].get<float>())) + " " + std::to_string(int(tower["screen"][1].get<float>())));
  s = ok("step 150");
  ASSERT_EQ(s["worldMap"]["selected"], "tower0");
  shot("10_world_map_chosen");

  // ---- the tower, won
  tapWhenReady("PLAY");
  s = stepUntil(600, inScene("tower0"));
  ASSERT_EQ(s["scene"], "tower0");
  s = stepUntil(120, [](const json& st) { return st["player"].is_object() && st["player"]["grounded"] == true; });
  s = ok("step 30");
  shot("11_tower");
  // The pause menu on the way up, and back to the climb.
  ok("button Back down");
  ok("step 1");
  ok("button Back up");
  s = stepUntil(120, [](const json& st) { return st["menuOpen"] == true; });
  ASSERT_EQ(s["menuOpen"], true) << "Back pauses the level";
  s = ok("step 60");
  shot("11_tower_paused");
  tapWhenReady("RESUME");
  s = stepUntil(120, [](const json& st) { return st["menuOpen"] == false && st["timeScale"] == 1.0; });
  ASSERT_EQ(s["menuOpen"], false);
  const float top = s["level"]["topHeight"];
  ok(placeAt(s["player"]["x"], top + 1));
  s = stepUntil(60 * 5, [](const json& st) { return st["level"].is_object() && st["level"]["ended"] == true; });
  ASSERT_EQ(s["level"]["ended"], true) << "the tower's top did not end the level";
  s = ok("step 40");
  shot("12_level_complete");

  // ---- back on the map, the tower broken
  s = stepUntil(60 * 10, inScene("worldMap"));
  ASSERT_EQ(s["scene"], "worldMap") << "a level entered from the map returns to it";
  s = ok("step 60");
  shot("13_world_map_tower_broken");
  tower = location(s, "tower0");
  EXPECT_EQ(tower["broken"], true);
  EXPECT_TRUE(tower["collapse"].is_object()) << "its collapse plays";
  json next = location(s, "tower1");
  ASSERT_TRUE(next.is_object()) << s["worldMap"].dump();
  EXPECT_EQ(next["shown"], true) << "the next location stands on the map";
  EXPECT_EQ(next["completed"], false);
  s = ok("step 300");
  shot("14_world_map_after_collapse");
}

TEST_F(WholeRoad, FromAFirstStartToABrokenTowerThenARestartKeepsItAndAResetStartsOver) {
  std::vector<Vec2> shapes{{540, 960}};
  if (!shots_.empty()) shapes.push_back({1280, 720});
  for (Vec2 size : shapes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    fs::remove_all(dir_);
    walkTheRoad(size);
    if (HasFatalFailure()) return;

    // ---- a restart: straight to the main menu, the progress kept
    start(size);
    json s = stepUntil(600, inScene("mainMenu"));
    ASSERT_EQ(s["scene"], "mainMenu") << "a later start goes to the main menu";
    s = ok("step 90");
    shot("15_main_menu");
    tapWhenReady("PLAY");
    s = stepUntil(600, inScene("worldMap"));
    ASSERT_EQ(s["scene"], "worldMap");
    s = ok("step 60");
    EXPECT_EQ(location(s, "field0-0")["completed"], true);
    EXPECT_EQ(location(s, "tower0")["completed"], true) << "the won tower is kept over a restart";

    // ---- the next tower, lost: game over, RETRY, then MAIN MENU from the game-over menu
    json next = location(s, "tower1");
    ASSERT_TRUE(next["screen"].is_array()) << "the next location's tower is in view: " << next.dump();
    ok("click " + std::to_string(int(next["screen"][0].get<float>())) + " " + std::to_string(int(next["screen"][1].get<float>())));
    s = ok("step 60");
    ASSERT_EQ(s["worldMap"]["selected"], "tower1");
    tapWhenReady("PLAY");
    s = stepUntil(900, inScene("tower1"));
    ASSERT_EQ(s["scene"], "tower1");
    for (int attempt = 0; attempt < 2; ++attempt) {
      s = stepUntil(120, [](const json& st) { return st["player"].is_object() && st["player"]["grounded"] == true; });
      // Far below the floor, in the water: the level is lost within seconds.
      ok(placeAt(s["player"]["x"], s["player"]["y"].get<float>() - 170));
      s = stepUntil(60 * 8, [](const json& st) { return st["level"].is_object() && st["level"]["gameOver"] == true; });
      ASSERT_EQ(s["level"]["gameOver"], true) << "falling into the water did not end the climb";
      s = ok("step 90");
      EXPECT_EQ(s["menuOpen"], true);
      if (attempt == 0) {
        shot("16_game_over");
        tapWhenReady("RETRY");
        s = stepUntil(900, [](const json& st) { return sceneLoader::loading; });
        s = stepUntil(900, inScene("tower1"));
        s = ok("step 2");
        EXPECT_EQ(s["level"]["gameOver"], false) << "RETRY starts the level again";
      }
    }
    tapWhenReady("MAIN MENU");
    s = stepUntil(900, inScene("mainMenu"));
    ASSERT_EQ(s["scene"], "mainMenu") << "the game-over menu's MAIN MENU";

    // ---- the options: reset makes the next start a first start
    tapWhenReady("OPTIONS");
    s = ok("step 60");
    shot("17_options");
    tapWhenReady("RESET");
    s = ok("step 2");
    EXPECT_EQ(s["story"]["finishedIntro"], false);
    start(size);
    s = stepUntil(600, inScene("introduction"));
    EXPECT_EQ(s["scene"], "introduction") << "after a reset the next start plays the introduction";
    EXPECT_FALSE(completedLocations::of(*run_->world).isCompleted("tower0"));
  }
}

}  // namespace
}  // namespace spire
