/*
 * Drives a control port on a headless world the way an outside caller does: text lines go in and
 * one JSON object comes back for each. Input commands take effect when frames are stepped, so
 * tests send a command, send `step` and then look at the InputSystem or the returned state.
 * Further tests cover refusals, replays, scene changes, the reported level and app events, and one
 * runs the stream loop that reads commands until `quit`.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"

namespace spire {
namespace {

using nlohmann::json;

struct PortFixture : ::testing::Test {
  PortFixture() {
    registerGameScenes(*registry);
    addHeadlessInput(world);
    world.loadSceneNow("coreDemo");
  }
  // Parsing throws if an answer is not valid JSON, so each call also checks that the port replied
  // in good form.
  json send(const std::string& line) { return json::parse(port.handle(line)); }
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  World world{registry};
  ControlPort port{world};
};

TEST_F(PortFixture, MalformedCommandsAnswerAnErrorAndChangeNothing) {
  // `scene noSuchScene` and `button NoSuchButton down` have the right shape and fail because the
  // name is unknown; most of the others already fail on their words or numbers.
  const char* bad[] = {"",          "   ",          "jump",         "press",        "press up",
                       "press left now", "release",  "step",         "step -1",      "step 1.5",
                       "step 5x",   "step 99999999999", "click 1",  "click a b",    "click -1 5",
                       "scene",     "scene noSuchScene", "button Back", "button Back sideways",
                       "button NoSuchButton down", "state now", "quit please", "screenshot",
                       "app", "app asleep", "app background now"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    json j = send(line);
    EXPECT_EQ(j["ok"], false);
    EXPECT_TRUE(j["error"].is_string());
  }
  // `state` steps nothing itself, so frame 0 shows that none of the lines above ran a frame, the
  // `step` variants included.
  json s = send("state");
  EXPECT_EQ(s["frame"], 0) << "no malformed command may step the game";
  EXPECT_EQ(s["scene"], "coreDemo");
  EXPECT_FALSE(port.quitRequested());
}

TEST_F(PortFixture, ErrorsQuoteAtMostAShortPieceOfTheCommand) {
  // The command is 100001 characters long, yet the error must stay under 200.
  std::string huge = "x" + std::string(100000, 'y');
  json j = send(huge);
  EXPECT_EQ(j["ok"], false);
  EXPECT_LT(j["error"].get<std::string>().size(), 200u);
  // Invalid UTF-8 still gives one well-formed line.
  EXPECT_EQ(send("bad \xff\xfe")["ok"], false);
}

TEST_F(PortFixture, PressesReachTheNamedButtonsAsTheKeysGiveThem) {
  auto* input = world.system<InputSystem>();
  EXPECT_EQ(send("press right")["ok"], true);
  EXPECT_FALSE(input->getButton("Press Right")) << "nothing happens until the next frame";
  json s = send("step 1");
  EXPECT_EQ(s["frame"], 1);
  // getButtonDown is true in the first frame of a press alone, while getButton stays true as long
  // as the press is held. The extra step separates the two.
  EXPECT_TRUE(input->getButtonDown("Press Right"));
  send("step 1");
  EXPECT_TRUE(input->getButton("Press Right"));
  EXPECT_FALSE(input->getButtonDown("Press Right"));
  send("release right");
  send("step 1");
  EXPECT_TRUE(input->getButtonUp("Press Right"));

  send("button Back down");
  send("step 1");
  EXPECT_TRUE(input->getButtonDown("Back"));
}

// While a replay plays, input commands are refused rather than answered ok and dropped; once it
// has ended they work again. Commands that only read keep working throughout.
TEST_F(PortFixture, InputCommandsAreRefusedWhileAReplayPlays) {
  const std::string file = ::testing::TempDir() + "spire_port_replay.rec";
  {
    // The inner scope closes the stream, so the text is on disk before startReplay reads it.
    std::ofstream out(file);
    out << "spire-input 1\n0 dt 0.016666668\nend 3\n";
  }
  auto* input = world.system<InputSystem>();
  ASSERT_TRUE(input->startReplay(file));
  for (const char* cmd : {"press left", "release right", "button Back down", "click 5 5", "tap Play",
                          "clickworld 0 0", "drag 1 1 5 5 3", "touch 5 5 down"}) {
    SCOPED_TRACE(cmd);
    json j = send(cmd);
    EXPECT_EQ(j["ok"], false);
    // The error must name the replay: `tap Play`, for one, could also be refused for want of such
    // a label, which would prove nothing here.
    EXPECT_NE(j["error"].get<std::string>().find("replay"), std::string::npos) << j.dump();
  }
  EXPECT_EQ(send("state")["ok"], true);
  // The recording ends at 3, so four steps carry the game past it and hand input back to the port.
  send("step 4");
  EXPECT_FALSE(input->replaying());
  EXPECT_EQ(send("press left")["ok"], true);
  std::remove(file.c_str());
}

TEST_F(PortFixture, AClickIsAPressThenAReleaseOnTheNextFrame) {
  auto* input = world.system<InputSystem>();
  ASSERT_EQ(send("click 100 200")["ok"], true);
  send("step 1");
  EXPECT_TRUE(input->pointer().pressed);
  Vec2 screen = RenderSystem::defaultScreenSize();
  EXPECT_FLOAT_EQ(input->pointer().position.x, 100);
  // A y of 200 counted from the top becomes the screen height minus 200 in the pointer's
  // coordinates.
  EXPECT_FLOAT_EQ(input->pointer().position.y, screen.y - 200) << "window pixels count from the top";
  send("step 1");
  EXPECT_TRUE(input->pointer().released);
  EXPECT_FALSE(input->pointer().held);
}

TEST_F(PortFixture, SceneStepAndQuit) {
  EXPECT_EQ(send("scene mainMenu")["ok"], true);
  json s = send("step 2");
  EXPECT_EQ(s["scene"], "mainMenu");
  // The frame count belongs to the session, not to the scene: it is 2 after the change instead of
  // starting again.
  EXPECT_EQ(s["frame"], 2);
  // The keys are present in a menu too, so a caller can test for null without first checking that
  // they exist.
  EXPECT_TRUE(s.contains("player") && s.contains("level") && s.contains("tower"));

  // The third line must stay unread: `state` and `quit` give one answer line each, which makes the
  // count below 2.
  std::istringstream in("state\nquit\nstep 5\n");
  std::ostringstream out;
  runControlPort(port, in, out);
  EXPECT_TRUE(port.quitRequested());
  std::istringstream lines(out.str());
  int n = 0;
  for (std::string l; std::getline(lines, l); ++n) EXPECT_EQ(json::parse(l)["ok"], true);
  EXPECT_EQ(n, 2) << "nothing is read after quit";
}

// The state names the running level's parts and nulls what a scene lacks.
TEST_F(PortFixture, StateReportsThePlayerTheLevelAndTheTowerOnlyWhereTheyExist) {
  json menu = send("state");
  EXPECT_TRUE(menu["player"].is_null());
  EXPECT_TRUE(menu["level"].is_null());
  EXPECT_TRUE(menu["tower"].is_null());
  EXPECT_EQ(menu["menuOpen"], false);

  send("scene tower0");
  json s = send("step 30");
  ASSERT_EQ(s["scene"], "tower0");
  for (const char* k : {"x", "y", "vx", "vy", "grounded", "facingRight", "wallPerched", "superCharging", "bouncing"}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(s["player"].contains(k));
  }
  const json& level = s["level"];
  for (const char* k : {"height", "maxHeight", "levelHeight", "topHeight", "waterHeight", "risingWater", "score",
                        "health", "ended", "gameOver"}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(level.contains(k));
  }
  EXPECT_GT(level["levelHeight"].get<float>(), 0);
  EXPECT_EQ(level["health"], 2) << "three hearts: two left beyond the current one";
  EXPECT_EQ(level["gameOver"], false);
  EXPECT_EQ(s["tower"]["mapOffset"], 0);
  EXPECT_EQ(s["menuOpen"], false);

  // A lost run shows as game over with its menu up and the game frozen.
  gameManager::gameOver();
  s = send("step 1");
  EXPECT_EQ(s["level"]["gameOver"], true);
  // A lost run counts as gameOver and not as ended, so the two flags are checked apart.
  EXPECT_EQ(s["level"]["ended"], false);
  EXPECT_EQ(s["menuOpen"], true);
  EXPECT_EQ(s["timeScale"], 0);
}

// The app's lifecycle reaches the game as the platform raises it: focus coming back changes
// nothing, going to the background pauses a running level.
TEST_F(PortFixture, AppEventsPauseARunningLevelAsThePhoneWould) {
  send("scene tower0");
  json s = send("step 30");
  // The level must be running unpaused here, or the menu seen after `app background` would prove
  // nothing.
  ASSERT_EQ(s["menuOpen"], false);
  EXPECT_EQ(send("app focus-gained")["ok"], true);
  EXPECT_EQ(send("app foreground")["ok"], true);
  s = send("step 1");
  EXPECT_EQ(s["menuOpen"], false);
  EXPECT_EQ(send("app background")["ok"], true);
  // The pause shows in the state after one step, with the menu open and time stopped.
  s = send("step 1");
  EXPECT_EQ(s["menuOpen"], true);
  EXPECT_EQ(s["timeScale"], 0);
}

}  // namespace
}  // namespace spire
