// The control port's commands beyond the climb: the log, listings of objects and widgets, taps,
// world clicks, drags, touches, the stored record, the scene names and placing the player.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/audio_session.h"
#include "core/save_game_manager.h"
#include "core/transition_session.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/selectable.h"
#include "scenes/control_objects.h"
#include "support/control_session.h"

namespace spire {
namespace {

using nlohmann::json;

// Commands and listed rectangles count y down from the top of the window, while InputSystem
// positions count up from the bottom. Expectations therefore convert with kScreenH - y.
const float kScreenH = RenderSystem::defaultScreenSize().y;
const float kScreenW = RenderSystem::defaultScreenSize().x;

TEST_F(ControlSession, LogAnswersTheLinesSinceTheLastLogAndStillPassesThemOn) {
  LogCapture below;  // under the port's own sink, as a session's standard error is
  // The old port is destroyed first, because a plain assignment would build the new one while the
  // old one still existed. Made after the capture, the new port's sink lies on top of it.
  port_.reset();
  port_ = std::make_unique<ControlPort>(*world_);
  world_->loadSceneNow("mainMenu");
  ok("step 2");
  json first = ok("log");
  // dump() escapes quotes inside strings, so the text searched for carries backslashes that the
  // log line itself does not have.
  EXPECT_NE(first["lines"].dump().find("scene \\\"mainMenu\\\""), std::string::npos) << first.dump();
  EXPECT_EQ(first["dropped"], 0);
  EXPECT_TRUE(below.contains("scene \"mainMenu\"")) << "the port keeps lines without swallowing them";
  EXPECT_TRUE(ok("log")["lines"].empty()) << "each line is answered once";

  // A long session without `log` keeps only the newest lines and says how many went.
  for (size_t i = 0; i < ControlLog::kMaxLines + 5; ++i) debugLog::info("line " + std::to_string(i));
  json many = ok("log");
  // The log was emptied just before the loop and no frame ran since, so the numbers are exact:
  // kMaxLines + 5 lines went in, the oldest five were dropped, and the newest is numbered
  // kMaxLines + 4.
  EXPECT_EQ(many["lines"].size(), ControlLog::kMaxLines);
  EXPECT_EQ(many["dropped"], 5);
  EXPECT_EQ(many["lines"].back(), "line " + std::to_string(ControlLog::kMaxLines + 4));
}

TEST_F(ControlSession, UiListsTheReachableWidgetsAndTapPressesOneAsAPointerWould) {
  world_->loadSceneNow("uiDemo");
  ok("step 2");
  // A default json is null, so a widget that the loop does not find is caught by the is_null
  // checks below.
  json slider, button;
  for (const json& e : listed("ui", "ui")) {
    if (e["kind"] == "slider") slider = e;
    if (e["label"] == "Play sound") button = e;
  }
  ASSERT_FALSE(slider.is_null());
  ASSERT_FALSE(button.is_null());
  EXPECT_NEAR(slider["value"].get<float>(), 0.6f, 1e-5);
  EXPECT_EQ(button["kind"], "button");
  EXPECT_EQ(button["name"], "button");
  EXPECT_EQ(slider["name"], "slider");
  EXPECT_TRUE(button["value"].is_null());
  EXPECT_EQ(button["interactable"], true);
  const json& r = button["rect"];
  EXPECT_GT(r["w"].get<float>(), 0);
  EXPECT_GE(r["y"].get<float>(), 0);
  EXPECT_LE(r["y"].get<float>() + r["h"].get<float>(), kScreenH);

  // Empties the log, so the click line found below can come from this tap alone.
  ok("log");
  json tap = ok("tap Play sound");
  EXPECT_FLOAT_EQ(tap["x"].get<float>(), r["x"].get<float>() + r["w"].get<float>() / 2) << "pressed at its centre";
  // The tap itself runs no frame; these two leave room for the press and the release before the
  // log is read.
  ok("step 2");
  json lines = ok("log")["lines"];
  EXPECT_NE(std::find(lines.begin(), lines.end(), "uiDemo: click"), lines.end()) << lines.dump();

  // A widget that takes no input is found but not pressed.
  for (Button* b : world_->findObjectsOfType<Button>()) b->interactable = false;
  // Checking the wording tells this refusal apart from the one for a label that is not on screen.
  json refused = send("tap Play sound");
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("takes no input"), std::string::npos);
  EXPECT_EQ(widget("Play sound")["interactable"], false);
}

TEST_F(ControlSession, DragMovesThePointerOverItsFramesAndLetsGoAtTheEnd) {
  world_->loadSceneNow("uiDemo");
  ok("step 2");
  json slider;
  for (const json& e : listed("ui", "ui"))
    if (e["kind"] == "slider") slider = e;
  ASSERT_FALSE(slider.is_null());
  const json& r = slider["rect"];
  int y = int(r["y"].get<float>() + r["h"].get<float>() / 2);
  // Starts one pixel inside the left edge and ends 20 pixels beyond the right one, so the slider
  // has to clamp to its maximum instead of merely reaching it.
  int x0 = int(r["x"].get<float>()) + 1, x1 = int(r["x"].get<float>() + r["w"].get<float>()) + 20;
  ok("drag " + std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x1) + " " + std::to_string(y) + " 4");
  // The drag holds the mouse from the moment it is accepted, before any frame has been stepped.
  EXPECT_EQ(send("click 5 5")["ok"], false) << "the mouse is busy until the drag lets go";
  EXPECT_EQ(send("drag 1 1 2 2 2")["ok"], false);

  auto* input = world_->system<InputSystem>();
  // A drag over 4 frames takes 5 steps: a press at the start, three held moves and a release at
  // the end. From x 100 to 300 the pointer would stand at 100, 150, 200, 250 and 300.
  ok("step 1");
  EXPECT_TRUE(input->pointer().pressed);
  EXPECT_FLOAT_EQ(input->pointer().position.x, float(x0));
  EXPECT_FLOAT_EQ(input->pointer().position.y, kScreenH - float(y));
  for (int i = 1; i <= 3; ++i) {
    ok("step 1");
    SCOPED_TRACE(i);
    EXPECT_TRUE(input->pointer().held);
    EXPECT_FLOAT_EQ(input->pointer().position.x, float(x0) + float(x1 - x0) * float(i) / 4);
  }
  ok("step 1");
  EXPECT_TRUE(input->pointer().released);
  EXPECT_FLOAT_EQ(input->pointer().position.x, float(x1));
  for (const json& e : listed("ui", "ui"))
    if (e["kind"] == "slider") EXPECT_FLOAT_EQ(e["value"].get<float>(), 1.0f) << "dragged past its end";
  EXPECT_EQ(ok("click 5 5")["ok"], true) << "the mouse is free again";
  EXPECT_EQ(send("drag 1 1 2 2 2")["ok"], false) << "not before the click has let go";
  // One frame after the click is enough for the port to accept a new drag.
  ok("step 1");
  EXPECT_EQ(send("drag 1 1 2 2 2")["ok"], true);
}

// Touches have no id in the command: the position names them, so `up` must repeat the pixel given
// to `down`. That is why a second `down` at a held point and an `up` at an untouched one are both
// refused.
TEST_F(ControlSession, TouchesGoDownAndComeUpWhereTheyAreNamed) {
  world_->loadSceneNow("coreDemo");
  auto* input = world_->system<InputSystem>();
  ok("touch 100 900 down");
  ok("touch 440 900 down");
  EXPECT_EQ(send("touch 100 900 down")["ok"], false) << "a touch is already down there";
  ok("step 1");
  // Both commands were given before the step, so the two touches arrive in the same frame, listed
  // in the order they went down.
  ASSERT_EQ(input->touches().size(), 2u);
  EXPECT_TRUE(input->touches()[0].held && input->touches()[1].held);
  EXPECT_FLOAT_EQ(input->touches()[1].position.y, kScreenH - 900);

  ok("touch 100 900 up");
  EXPECT_EQ(send("touch 100 900 up")["ok"], false) << "that touch is up already";
  EXPECT_EQ(send("touch 5 5 up")["ok"], false);
  ok("step 1");
  // A lifted touch is still listed in the frame of its release, with released set and held
  // cleared. Counting the flags checks this without relying on which slot it occupies.
  int held = 0, released = 0;
  for (const PointerState& t : input->touches()) {
    held += t.held;
    released += t.released;
  }
  EXPECT_EQ(held, 1);
  EXPECT_EQ(released, 1);
  // The freed id is used again, as phones do.
  ok("touch 100 900 down");
  ok("step 1");
  held = 0;
  for (const PointerState& t : input->touches()) held += t.held;
  EXPECT_EQ(held, 2);
}

// The touch controls of a level hold the player's inputs through the same pointers a phone gives.
TEST_F(ControlSession, ATouchOnTheRightControlHoldsPressRight) {
  loadTower();
  ok("step 5");
  // On a desktop the controls show once the first touch is seen.
  ok("touch 270 100 down");
  ok("step 1");
  ok("touch 270 100 up");
  ok("step 2");
  json right;
  for (const json& e : listed("ui", "ui"))
    if (e.value("name", "") == "Touch right") right = e;
  ASSERT_FALSE(right.is_null()) << "no right touch control listed";
  // The right half of the screen under the HUD.
  EXPECT_GE(right["rect"]["x"].get<float>(), kScreenW / 2 - 1);
  EXPECT_GT(right["rect"]["h"].get<float>(), kScreenH / 2);
  // The same text serves for `down` and `up`, since a touch is lifted by naming the exact pixel
  // where it went down.
  int x = int(right["rect"]["x"].get<float>() + right["rect"]["w"].get<float>() / 2);
  int y = int(right["rect"]["y"].get<float>() + right["rect"]["h"].get<float>() / 2);
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  ok("touch " + at + " down");
  ok("step 2");
  auto* input = world_->system<InputSystem>();
  // This is the named button that `press right` drives as well, so the touch control and the
  // command meet in the same input.
  EXPECT_TRUE(input->getButton("Press Right"));
  EXPECT_FALSE(input->getButton("Press Left"));
  ok("touch " + at + " up");
  ok("step 2");
  EXPECT_FALSE(input->getButton("Press Right"));
}

TEST_F(ControlSession, ObjectsListNamesByPrefixWithWhereTheMainCameraShowsThem) {
  loadTower();
  // This state and the listing below come from the same frame, which is why the two x values can
  // be compared directly.
  json s = ok("step 30");
  json players = ok("objects Player")["objects"];
  ASSERT_EQ(players.size(), 1u);
  const json& p = players[0];
  EXPECT_EQ(p["active"], true);
  EXPECT_FLOAT_EQ(p["x"].get<float>(), s["player"]["x"].get<float>());
  ASSERT_TRUE(p["screen"].is_object()) << "the camera follows the player";
  EXPECT_GT(p["screen"]["y"].get<float>(), 0);
  EXPECT_LT(p["screen"]["y"].get<float>(), kScreenH);

  // A HUD element shows where it stands on screen: inside its widget's rectangle.
  json pause = ok("objects pause button")["objects"];
  ASSERT_EQ(pause.size(), 1u);
  ASSERT_TRUE(pause[0]["screen"].is_object());
  // The pause button's screen point and the widget rectangles must share one coordinate space, so
  // the point has to fall within at least one of them, edges included.
  bool inside = false;
  for (const json& e : listed("ui", "ui")) {
    const json& r = e["rect"];
    float x = pause[0]["screen"]["x"], y = pause[0]["screen"]["y"];
    inside |= x >= r["x"].get<float>() && x <= r["x"].get<float>() + r["w"].get<float>() && y >= r["y"].get<float>() &&
              y <= r["y"].get<float>() + r["h"].get<float>();
  }
  EXPECT_TRUE(inside) << pause.dump();

  // Templates are listed too, switched off and shown nowhere.
  json hearts = ok("objects heart")["objects"];
  ASSERT_FALSE(hearts.empty());
  EXPECT_EQ(hearts[0]["active"], false);
  EXPECT_TRUE(hearts[0]["screen"].is_null());

  // A point below the camera is seen by none of it.
  world_->find("Player")->transform().setPosition({0, -5000, 0});
  // No frame is stepped after the move, so the camera has had no chance to follow the player down
  // and the point stays out of view.
  EXPECT_TRUE(ok("objects Player")["objects"][0]["screen"].is_null());
  // A prefix that matches nothing is a good answer with an empty list, not an error.
  EXPECT_TRUE(ok("objects no such name")["objects"].empty());

  // Three objects over the cap: the list stops at kMaxListedObjects and truncated tells the caller
  // that some were left out.
  for (int i = 0; i < int(kMaxListedObjects) + 3; ++i) world_->createObject("probe");
  json many = ok("objects probe");
  EXPECT_EQ(many["objects"].size(), kMaxListedObjects);
  EXPECT_EQ(many["truncated"], true);
}

TEST_F(ControlSession, ClickWorldPressesWhereThePointShowsAndPlaceMovesThePlayer) {
  loadTower();
  json s = ok("step 30");
  json shown = ok("objects Player")["objects"][0]["screen"];
  ASSERT_TRUE(shown.is_object());
  // std::to_string writes plain decimals without an exponent, so the coordinates reach the parser
  // in simple form. The half pixel allowed below leaves room for rounding.
  json click = ok("clickworld " + std::to_string(s["player"]["x"].get<float>()) + " " +
                  std::to_string(s["player"]["y"].get<float>()));
  EXPECT_NEAR(click["x"].get<float>(), shown["x"].get<float>(), 0.5f);
  EXPECT_NEAR(click["y"].get<float>(), shown["y"].get<float>(), 0.5f);
  ok("step 1");
  auto* input = world_->system<InputSystem>();
  // The answer counts y from the top and the pointer from the bottom, so the value is flipped
  // before comparing.
  EXPECT_NEAR(input->pointer().position.y, kScreenH - shown["y"].get<float>(), 0.5f);
  EXPECT_EQ(send("clickworld 0 -900000")["ok"], false) << "no camera shows it";

  ok("place 30 10");
  // The state is read one frame after placing, so the tolerances leave room for what a single
  // frame of motion adds to position and speed.
  s = ok("step 1");
  EXPECT_NEAR(s["player"]["x"].get<float>(), 30, 0.5f);
  EXPECT_NEAR(s["player"]["y"].get<float>(), 10, 0.5f);
  EXPECT_NEAR(s["player"]["vy"].get<float>(), 0, 1.5f) << "placed at rest";
  world_->loadSceneNow("coreDemo");
  EXPECT_EQ(send("place 1 1")["ok"], false) << "no player to place";
}

TEST_F(ControlSession, SaveAnswersTheStoredRecordByNameAndTheDataFiles) {
  json before = ok("save");
  // With nothing stored, the answer still gives a readable record of default values, so a caller
  // tells the two cases apart by the stored field.
  EXPECT_EQ(before["record"]["stored"], false);
  EXPECT_EQ(before["record"]["readable"], true);
  EXPECT_EQ(before["record"]["story"]["finishedIntro"], false);
  EXPECT_TRUE(before["files"].empty());
  // Asked after `save` on purpose: settings being null shows that looking at the stored record did
  // not load it as the live one.
  EXPECT_TRUE(ok("state")["settings"].is_null()) << "no record read yet";

  saveGameManager::setFlag(gameSettings::batterySaver, true);
  saveGameManager::setValue(settingValues::musicVolume, 0.25f);
  json after = ok("save");
  EXPECT_EQ(after["record"]["stored"], true);
  EXPECT_EQ(after["record"]["settings"]["batterySaver"], true);
  // A flag that was not set is listed as false instead of being left out.
  EXPECT_EQ(after["record"]["settings"]["buttonPressIndicator"], false);
  EXPECT_FLOAT_EQ(after["record"]["settings"]["musicVolume"].get<float>(), 0.25f);
  std::vector<std::string> names;
  for (const json& f : after["files"]) names.push_back(f["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "save.txt"), names.end()) << after["files"].dump();
  json state = ok("state");
  EXPECT_EQ(state["settings"]["batterySaver"], true) << "the live record";
  EXPECT_EQ(state["story"]["finishedIntro"], false);

  // Bits the game has no name for still show.
  saveGameManager::currentSave->story = storyFlags(int32_t(storyFlags::finishedIntro) | 8);
  // The value 8 is 1 << 3, hence the name bit3. Comparing the whole object also shows that the
  // story holds these two entries and nothing else.
  EXPECT_EQ(ok("state")["story"], json({{"finishedIntro", true}, {"bit3", true}}));

  // An unreadable stored text is reported as such and left where it is.
  saveGameManager::store().set(saveGameManager::kSaveKey, "{not a record");
  json broken = ok("save");
  // The text is read as broken but stays under its key: no copy appears under kUnreadableKey, and
  // the last check finds the same characters as were set.
  EXPECT_EQ(broken["record"]["readable"], false);
  EXPECT_FALSE(saveGameManager::store().has(saveGameManager::kUnreadableKey)) << "`save` only looks";
  EXPECT_EQ(saveGameManager::store().get(saveGameManager::kSaveKey), "{not a record");
}

TEST_F(ControlSession, SceneListNamesEveryLoadableScene) {
  json names = ok("sceneList")["names"];
  for (const char* n : {"boot", "introduction", "mainMenu", "tower0", "coreDemo"}) {
    SCOPED_TRACE(n);
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end());
  }
  // Feeds each listed name back to `scene`, which refuses names it does not know, so the list
  // cannot offer one that the command would reject.
  for (const json& n : names) EXPECT_EQ(ok("scene " + n.get<std::string>())["ok"], true);
}

TEST_F(ControlSession, StateShowsTheLoadedScenesTheCameraTheWipeAndTheAudio) {
  world_->loadSceneNow("mainMenu");
  json s = ok("step 1");
  EXPECT_EQ(s["scenes"], json::array({"mainMenu"}));
  EXPECT_TRUE(s["previousScene"].is_null());
  EXPECT_EQ(s["camera"]["orthographic"], true);
  EXPECT_GT(s["camera"]["orthographicSize"].get<float>(), 0);
  // An orthographic camera has a size and no field of view, so the field that does not apply is
  // null.
  EXPECT_TRUE(s["camera"]["fieldOfView"].is_null());
  EXPECT_EQ(s["wipe"]["covering"], false);
  EXPECT_EQ(s["audio"]["belowWater"], false);
  EXPECT_TRUE(s["audio"]["music"].is_string());

  // An additive scene shows after its host.
  world_->loadScene("coreDemo", LoadMode::Additive);
  // The order is part of the check, because comparing json arrays compares their elements in
  // sequence.
  EXPECT_EQ(ok("step 1")["scenes"], json::array({"mainMenu", "coreDemo"}));

  // A change through the loader closes the wipe over the game and remembers where it came from.
  sceneLoader::setPreviousScene(*world_);
  sceneLoader::loadScene(*world_, "tower0");
  // Stops as soon as the wipe covers the screen; the check after it repeats the condition in case
  // the 30 frames run out first.
  json closing = stepUntil(30, [](const json& st) { return st["wipe"]["covering"] == true; });
  EXPECT_EQ(closing["wipe"]["covering"], true);
  EXPECT_EQ(closing["previousScene"], "mainMenu");
  json there = stepUntil(600, inScene("tower0"));
  ASSERT_EQ(there["scene"], "tower0") << there.dump();
  // A change through the loader replaces both the host and the scene added to it, so one name is
  // left.
  EXPECT_EQ(there["scenes"], json::array({"tower0"}));
}

// A second world that runs a frame (a bot's rehearsal) holds the live session; the state still
// answers from the asked world's own.
TEST_F(ControlSession, TheStateReadsTheAskedWorldsSessionNotTheLiveOne) {
  world_->loadSceneNow("coreDemo");
  ok("step 1");
  transitionSession::of(*world_).wipeRadius = 0.5f;
  audioSession::of(*world_).sfxVolumeSetting = 0.25f;
  World rehearsal(registry_);
  // The two worlds get different values, so an answer taken from the wrong session shows up as 1.5
  // or 0.75.
  transitionSession::of(rehearsal).wipeRadius = 1.5f;
  audioSession::of(rehearsal).sfxVolumeSetting = 0.75f;
  rehearsal.frame(ControlPort::kFrameStep);
  // Asks with `state` and not `step`: a frame of the asked world would make its own session live
  // again and hide a mix-up.
  json s = ok("state");
  EXPECT_FLOAT_EQ(s["wipe"]["radius"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(s["audio"]["sfxVolume"].get<float>(), 0.25f);
}

// The same for the managers: another world with level rules of its own that ran last does not
// stand in for the asked world's.
TEST_F(ControlSession, TheLevelIsReadFromTheAskedWorldAfterAnotherWorldRan) {
  loadTower();
  // The level is recorded before the second world exists and serves as the reference for the
  // comparisons below.
  json before = ok("step 5");
  ASSERT_TRUE(before["level"].is_object());
  World other(registry_);
  addHeadlessInput(other);
  other.loadSceneNow("climbTest");
  other.frame(ControlPort::kFrameStep);
  // Again no step in between, so the other world is still the one that ran last when the question
  // is asked.
  json s = ok("state");
  ASSERT_TRUE(s["level"].is_object());
  EXPECT_EQ(s["level"]["levelHeight"], before["level"]["levelHeight"]);
  EXPECT_EQ(s["level"]["health"], before["level"]["health"]);
  EXPECT_EQ(s["tower"], before["tower"]);
  EXPECT_EQ(s["menuOpen"], false);
}

// What is refused leaves the game exactly as it was: the same state, no frame stepped.
TEST_F(ControlSession, RefusedCommandsChangeNothing) {
  loadTower();
  ok("step 20");
  // Accepted but not stepped, so the mouse stays busy throughout the loop. This is what makes the
  // well-formed `drag`, `click` and `tap PAUSE` lines below fail.
  ok("drag 10 10 20 20 3");
  const std::string before = port_->stateJson();
  // Mixes lines the parser rejects, such as `step 1.5`, with valid ones the game cannot carry out,
  // such as `touch 1 1 up` with no touch there.
  const char* refused[] = {"tap NO SUCH LABEL", "clickworld 0 -900000", "touch 1 1 up", "drag 1 1 2 2 2",
                           "click 1 1", "tap PAUSE", "scene noSuchScene", "button NoSuchButton down",
                           "step 1.5", "place nan 0", "objects", "frobnicate", "touch 1 1 sideways"};
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    json j = send(line);
    EXPECT_EQ(j["ok"], false);
    EXPECT_TRUE(j["error"].is_string());
    // Compares the full text of the state, so a stepped frame or any other reported field that
    // moved fails the row.
    EXPECT_EQ(port_->stateJson(), before);
  }
}

}  // namespace
}  // namespace spire
