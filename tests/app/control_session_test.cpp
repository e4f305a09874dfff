// A whole session driven through the control port alone, as an outside tool drives the game:
// from the boot through the menus by tapping their buttons, into the tower, reading the widgets,
// the log, the tiles and the stored record, and placing the player on treasure.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "core/save_game_manager.h"
#include "support/control_session.h"

namespace spire {
namespace {

using nlohmann::json;

bool logged(const json& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_F(ControlSession, ADrivenSessionFromTheBootToTreasure) {
  world_->loadSceneNow("boot");
  // A new device: the boot goes on to the introduction.
  json s = stepUntil(600, inScene("introduction"));
  ASSERT_EQ(s["scene"], "introduction");
  ok("log");

  // The introduction has its own road (introduction_test.cpp); this session goes on as a
  // returning player's next start does, from a fixed seed whatever the introduction drew (its
  // shakes draw): whether a listed tile copy stands in view below depends on the tower's draws.
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  world_->random().reseed(3);
  ok("scene boot");
  s = stepUntil(600, inScene("mainMenu"));
  ASSERT_EQ(s["scene"], "mainMenu");
  ok("step 1");
  json lines = ok("log")["lines"];
  EXPECT_TRUE(logged(lines, "scene \"mainMenu\"")) << lines.dump();

  // The menu's wall flies in; then its two buttons are on screen and take input.
  stepUntil(240, [&](const json&) { return widget("QUIT").is_object() && widget("PLAY")["interactable"] == true; });
  json play = widget("PLAY"), quit = widget("QUIT");
  ASSERT_TRUE(play.is_object() && quit.is_object()) << ok("ui").dump();
  EXPECT_EQ(play["kind"], "button");
  EXPECT_LT(play["rect"]["y"].get<float>(), quit["rect"]["y"].get<float>()) << "PLAY stands above QUIT";

  ok("tap PLAY");
  s = stepUntil(900, inScene("worldMap"));
  ASSERT_EQ(s["scene"], "worldMap") << "PLAY goes on to the world map";
  EXPECT_EQ(s["previousScene"], "mainMenu");
  // The map's own road into a tower is walked in road_test.cpp; this session goes on in tower0.
  ok("scene tower0");
  s = stepUntil(900, inScene("tower0"));
  ASSERT_EQ(s["scene"], "tower0");
  s = ok("step 30");
  ASSERT_TRUE(s["level"].is_object());

  // The tower's tile copies are named by their template: id, then openings.
  const std::regex tileName("[0-9]+ .*");
  int tiles = 0, shown = 0;
  for (char d = '0'; d <= '9'; ++d)
    for (const json& o : listed(std::string("objects ") + d, "objects"))
      if (o["active"] == true && std::regex_match(o["name"].get<std::string>(), tileName)) {
        ++tiles;
        shown += o["screen"].is_object();
      }
  EXPECT_GT(tiles, 8) << "a floor's cells";
  EXPECT_GT(shown, 0) << "some of them in view";

  // A setting changes (as the options screen changes it); `save` reads it back from the store.
  saveGameManager::setFlag(gameSettings::buttonPressIndicator, true);
  json saved = ok("save");
  EXPECT_EQ(saved["record"]["settings"]["buttonPressIndicator"], true);
  EXPECT_EQ(saved["record"]["story"]["finishedIntro"], s["story"]["finishedIntro"]);
  EXPECT_EQ(ok("state")["settings"]["buttonPressIndicator"], true);

  // Put the player on a coin in view: the score rises.
  const int before = s["level"]["score"].get<int>();
  json coin;
  for (const json& o : listed("objects coin", "objects"))
    if (o["active"] == true && o["name"] == "coin") coin = o;
  ASSERT_TRUE(coin.is_object()) << "no coin out in the tower";
  ok("place " + std::to_string(coin["x"].get<float>()) + " " + std::to_string(coin["y"].get<float>()));
  s = stepUntil(30, [&](const json& st) { return st["level"]["score"].get<int>() > before; });
  EXPECT_GT(s["level"]["score"].get<int>(), before);
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

// A side level opened on top of the field shows in `scenes` after its host, through the port alone.
TEST_F(ControlSession, ASideLevelShowsInTheScenesAfterItsHost) {
  world_->random().reseed(3);
  world_->loadSceneNow("field0-0");
  json s = ok("step 30");
  json portal;
  for (const json& p : s["portals"].is_array() ? s["portals"] : json::array())
    if (p["exit"] == false && p["open"] == true) portal = p;
  ASSERT_TRUE(portal.is_object()) << s["portals"].dump();
  const std::string at = std::to_string(portal["x"].get<float>()) + " " + std::to_string(portal["y"].get<float>());
  ok("place " + at);
  s = stepUntil(900, [](const json& st) {
    return st["sideLevel"].is_object() && st["sideLevel"]["loaded"] == true && st["sideLevel"]["changing"] == false;
  });
  ASSERT_EQ(s["sideLevel"]["loaded"], true) << s["sideLevel"].dump();
  EXPECT_EQ(s["scenes"], json::array({"field0-0", portal["level"]}));
  EXPECT_EQ(s["scene"], "field0-0") << "the host stays the active scene";
}

}  // namespace
}  // namespace spire
