// The whole road of one climb, headless, driven only through the control port: boot, the
// introduction, the main menu's PLAY, a climb that the water ends, RETRY, a climb to the top,
// the level-complete pause and the way back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/cloud_save_manager.h"
#include "core/completed_locations.h"
#include "core/game_manager.h"
#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/render/render_system.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_bot.h"
#include "support/fresh_store.h"
#include "support/headless_world.h"

namespace spire {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Starts the water as the level's own rule does once a climb passes its mark.
class waterFromTheStart : public Behaviour<waterFromTheStart> {
 public:
  void start() override { gameManager::startRisingWater(); }
};

// The shipped tower with a low top and the water already rising close below the start, so both
// ends of a level come within seconds.
constexpr float kTopAbovePlayer = 4;  // the player drops in 8 above the floor: 12 above it
void shortTower(SceneRegistry& registry) {
  SceneBuilder tower = *registry.find("tower0");
  registry.add("tower0", [tower](Scene& scene) {
    tower(scene);
    for (SceneObject* o : scene.rootObjects())
      if (auto* rules = o->getComponentInChildren<gameManager>(true)) {
        SceneObject* player = nullptr;
        for (SceneObject* p : scene.rootObjects())
          if (p->compareTag("Player")) player = p;
        ASSERT_NE(player, nullptr);
        rules->topHeight = player->transform().position().y + kTopAbovePlayer;
        // Relative to the start height, which lies 20 above the player.
        rules->waterStartHeight = -32;
        rules->waterSpeed = 1;
        rules->drownTime = 1;
        o->addComponent<waterFromTheStart>();
      }
  });
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = useFreshStore("spire_road_" + std::to_string(::getpid()));
    registerGameScenes(*registry_);
    shortTower(*registry_);
    world_ = std::make_unique<World>(registry_);
    world_->random().reseed(3);
    addHeadlessInput(*world_);
    port_ = std::make_unique<ControlPort>(*world_);
  }
  void TearDown() override {
    port_.reset();
    world_.reset();
    saveGameManager::currentSave.reset();
    saveGameManager::useStore(nullptr);
    cloudSaves::reset();
    fs::remove_all(dir_);
  }

  json send(const std::string& line) {
    json j = json::parse(port_->handle(line));
    EXPECT_EQ(j["ok"], true) << line;
    return j;
  }
  // Steps one frame at a time until `done` holds for the state or `frames` have passed.
  json stepUntil(int frames, const std::function<bool(const json&)>& done) {
    json s = send("state");
    for (int i = 0; i < frames && !done(s); ++i) s = send("step 1");
    return s;
  }
  void tap(const std::string& button) {
    send("button " + button + " down");
    send("step 1");
    send("button " + button + " up");
  }
  // Window pixels (from the top) of the middle of the button labelled `label`.
  std::optional<std::pair<int, int>> buttonCentre(const std::string& label) {
    for (Button* b : world_->findObjectsOfType<Button>())
      if (auto* t = b->object().getComponentInChildren<UiText>(true); t && t->text == label)
        if (auto* rt = b->object().getComponent<RectTransform>()) {
          Rect r = rt->screenRect();
          Vec2 screen = RenderSystem::defaultScreenSize();
          return std::make_pair(int(r.x + r.width / 2), int(screen.y - (r.y + r.height / 2)));
        }
    return std::nullopt;
  }
  // Plays with the bot until `done` or the frame budget; the bot presses through the port.
  json climb(climbBot& bot, int frames, const std::function<bool(const json&)>& done) {
    json s = send("state");
    for (int i = 0; i < frames && !done(s); ++i) {
      if (auto v = viewPlayer(*world_))
        for (const std::string& c : bot.decide(*v)) send(c);
      s = send("step 1");
    }
    return s;
  }

  fs::path dir_;
  std::shared_ptr<SceneRegistry> registry_ = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world_;
  std::unique_ptr<ControlPort> port_;
};

auto inScene(const std::string& name) {
  return [name](const json& s) { return s["scene"] == name && !sceneLoader::loading; };
}

TEST_F(RoadTest, BootPlayDieRetryWinAndBackToTheMainMenu) {
  world_->loadSceneNow("boot");
  json s = stepUntil(600, inScene("introduction"));
  ASSERT_EQ(s["scene"], "introduction") << "a first start goes to the introduction";
  // The introduction has its own road (introduction_test.cpp); this one goes on as a returning
  // player's next start does.
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  send("scene boot");
  s = stepUntil(600, inScene("mainMenu"));
  ASSERT_EQ(s["scene"], "mainMenu");
  EXPECT_TRUE(s["level"].is_null());

  // PLAY with the pointer, at the button's place on the screen.
  send("step 90");
  auto play = buttonCentre("PLAY");
  ASSERT_TRUE(play);
  send("click " + std::to_string(play->first) + " " + std::to_string(play->second));
  s = stepUntil(600, inScene("worldMap"));
  ASSERT_EQ(s["scene"], "worldMap") << "PLAY goes on to the world map";
  // The map's way into a tower is the next test's; this one climbs tower0 from here, and the
  // level goes back where PLAY left from.
  send("scene tower0");
  s = stepUntil(600, inScene("tower0"));
  ASSERT_EQ(s["scene"], "tower0");
  ASSERT_FALSE(s["player"].is_null());
  // The player drops in and lands on the floor.
  s = stepUntil(120, [](const json& st) { return st["player"]["grounded"] == true; });
  const float floorY = s["player"]["y"];

  // First try: one held jump off the floor, then no more input, and the water takes the player.
  // (The bot could land on the first ledge, already above this short tower's top.)
  send("press right");
  send("step 12");
  send("release right");
  s = stepUntil(60, [floorY](const json& st) { return st["player"]["y"].get<float>() > floorY + 2; });
  ASSERT_GT(s["player"]["y"].get<float>(), floorY + 2) << "the jump rose nothing";
  s = stepUntil(60 * 30, [](const json& st) { return st["level"].is_object() && st["level"]["gameOver"] == true; });
  ASSERT_EQ(s["level"]["gameOver"], true) << "the rising water drowns a player who stops";
  EXPECT_TRUE(s["level"]["risingWater"]);
  EXPECT_EQ(s["level"]["ended"], false);
  EXPECT_EQ(s["menuOpen"], true);

  // RETRY is the game-over menu's first button, so Submit takes it; the level reloads.
  send("step 90");
  tap("Submit");
  s = stepUntil(600, [](const json&) { return sceneLoader::loading; });
  s = stepUntil(600, inScene("tower0"));
  s = send("step 2");
  ASSERT_EQ(s["scene"], "tower0");
  EXPECT_EQ(s["level"]["gameOver"], false);
  EXPECT_EQ(s["menuOpen"], false);
  EXPECT_LT(s["player"]["y"].get<float>(), floorY + 10) << "the retry starts at the bottom again";

  // Second try: climb until the level is complete.
  climbBot again(3);
  s = climb(again, 60 * 60, [](const json& st) { return st["level"].is_object() && st["level"]["ended"] == true; });
  ASSERT_EQ(s["level"]["ended"], true) << "the bot did not reach the top " << kTopAbovePlayer << " above the start";
  EXPECT_GT(s["player"]["y"].get<float>(), s["level"]["topHeight"].get<float>());
  EXPECT_EQ(s["level"]["gameOver"], false);

  // The text stands for 3 s, then the wipe goes back to the main menu.
  s = send("step 170");
  EXPECT_EQ(s["scene"], "tower0");
  s = stepUntil(600, inScene("mainMenu"));
  EXPECT_EQ(s["scene"], "mainMenu");
  EXPECT_TRUE(s["player"].is_null());
  EXPECT_TRUE(s["level"].is_null());
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

// From the world map into tower0 and, once won, back to the map with its tower a ruin; the mark
// is in the store, so a new run's map shows the same.
TEST_F(RoadTest, TheMapLeadsIntoATowerAndAWinComesBackToItBroken) {
  completedLocations::of(*world_).reload();
  completedLocations::of(*world_).markCompleted("field0-0");  // the road's first stop is behind
  world_->loadSceneNow("worldMap");
  json s = send("step 240");
  const json* tower = nullptr;
  for (const json& l : s["worldMap"]["locations"])
    if (l["scene"] == "tower0") tower = &l;
  ASSERT_TRUE(tower && (*tower)["shown"] == true && (*tower)["screen"].is_array());
  send("click " + std::to_string(int((*tower)["screen"][0].get<float>())) + " " +
       std::to_string(int((*tower)["screen"][1].get<float>())));
  s = send("step 30");
  ASSERT_EQ(s["worldMap"]["selected"], "tower0");
  send("tap PLAY");
  s = stepUntil(600, inScene("tower0"));
  ASSERT_EQ(s["scene"], "tower0");

  climbBot bot(3);
  s = climb(bot, 60 * 60, [](const json& st) { return st["level"].is_object() && st["level"]["ended"] == true; });
  ASSERT_EQ(s["level"]["ended"], true);
  s = stepUntil(900, inScene("worldMap"));
  ASSERT_EQ(s["scene"], "worldMap") << "a level entered from the map returns to it";
  s = send("step 2");
  bool broken = false, collapsing = false, next = false;
  for (const json& l : s["worldMap"]["locations"]) {
    if (l["scene"] == "tower0") {
      broken = l["broken"] == true;
      collapsing = l["collapse"].is_object();
    }
    if (l["scene"] == "tower1") next = l["shown"] == true && l["completed"] == false;
  }
  EXPECT_TRUE(broken);
  EXPECT_TRUE(collapsing) << "the won tower collapses on the way back";
  EXPECT_TRUE(next) << "the next tower stands on the map";
  EXPECT_TRUE(SettingsStore(dir_).getString(completedLocations::kStoreKey).find("tower0") != std::string::npos);
}

}  // namespace
}  // namespace spire
