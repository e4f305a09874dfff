// The options screen of the main menu, driven through the control port alone: the sliders act on
// the sound at once, closing without saving puts the stored volumes back, saving keeps them over
// a restart, and reset brings a new record back on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/completed_locations.h"
#include "support/control_session.h"

namespace spire {
namespace {

using nlohmann::json;

class OptionsPort : public ControlSession {
 protected:
  // The `ui` entry of the object named `name`, or null.
  json named(const std::string& name) {
    for (const json& e : listed("ui", "ui"))
      if (e["name"] == name) return e;
    return nullptr;
  }
  // Taps the button once it takes input and has stopped moving (walls fly in block by block).
  json tapWhenReady(const std::string& label) {
    json last;
    stepUntil(240, [&](const json&) {
      json w = widget(label);
      bool still = w.is_object() && w["interactable"] == true && last.is_object() && w["rect"] == last["rect"];
      last = w;
      return still;
    });
    EXPECT_EQ(widget(label)["interactable"], true) << label << " never took input: " << ok("ui").dump();
    json s = ok("tap " + label);
    ok("step 2");
    return ok("state");
  }
  // Drags the named slider's handle to `t` (0 left .. 1 right) and lets go.
  json slide(const std::string& name, float t) {
    json w = named(name);
    EXPECT_TRUE(w.is_object()) << name << " not on screen";
    if (!w.is_object()) return ok("state");
    const json& r = w["rect"];
    const float y = r["y"].get<float>() + r["h"].get<float>() / 2;
    const float x0 = r["x"].get<float>() + r["w"].get<float>() / 2;
    const float x1 = r["x"].get<float>() + r["w"].get<float>() * t;
    auto px = [](float v) { return std::to_string(int(std::lround(v))); };
    ok("drag " + px(x0) + " " + px(y) + " " + px(x1) + " " + px(y) + " 6");
    return ok("step 8");
  }
  static float slider(const json& s, const char* volume) {
    for (const json& e : s["options"]["sliders"])
      if (e["volume"] == volume) return e["value"].get<float>();
    ADD_FAILURE() << "no " << volume << " slider in " << s["options"].dump();
    return -1;
  }
  static bool switchOn(const json& s, const char* setting) {
    for (const json& e : s["options"]["switches"])
      if (e["setting"] == setting) return e["on"].get<bool>();
    ADD_FAILURE() << "no " << setting << " switch in " << s["options"].dump();
    return false;
  }
  json openOptions() {
    json s = tapWhenReady("OPTIONS");
    stepUntil(120, [&](const json&) { return named("music volume").is_object(); });
    return ok("step 60");  // the options' wall flies in
  }
};

TEST_F(OptionsPort, SlidersActAtOnceAndClosingWithoutSavingPutsTheStoredVolumesBack) {
  saveGameManager::setValue(settingValues::musicVolume, 0.6f);
  world_->loadSceneNow("mainMenu");
  json s = openOptions();
  ASSERT_EQ(s["options"]["open"], true);
  EXPECT_NEAR(slider(s, "music"), 0.6f, 1e-4) << "opening shows the stored volume";
  EXPECT_NEAR(s["audio"]["musicVolume"].get<float>(), 0.6f, 1e-4) << "and applies it";
  EXPECT_NEAR(slider(s, "sfx"), 1.f, 1e-4);

  s = slide("music volume", 0.25f);
  const float moved = slider(s, "music");
  EXPECT_NEAR(moved, 0.25f, 0.05f);
  EXPECT_NEAR(s["audio"]["musicVolume"].get<float>(), moved, 1e-4) << "a slider acts on the sound at once";
  EXPECT_NEAR(s["settings"]["musicVolume"].get<float>(), 0.6f, 1e-4) << "but stores nothing yet";

  s = tapWhenReady("SHOW ON");
  EXPECT_TRUE(switchOn(s, "buttonPressIndicator"));
  EXPECT_EQ(s["settings"]["buttonPressIndicator"], false);

  s = tapWhenReady("BACK");
  EXPECT_EQ(s["options"]["open"], false);
  EXPECT_NEAR(s["audio"]["musicVolume"].get<float>(), 0.6f, 1e-4) << "closing unsaved puts the stored volume back";
  EXPECT_EQ(s["settings"]["buttonPressIndicator"], false) << "an unsaved switch is not stored";
  json saved = ok("save");
  EXPECT_EQ(saved["record"]["settings"]["buttonPressIndicator"], false);

  // Open again: the screen shows the record, not what was left on it.
  s = openOptions();
  EXPECT_NEAR(slider(s, "music"), 0.6f, 1e-4);
  EXPECT_FALSE(switchOn(s, "buttonPressIndicator"));
}

TEST_F(OptionsPort, SaveKeepsTheSettingsOverARestartAndResetBringsANewRecord) {
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  world_->loadSceneNow("mainMenu");
  openOptions();
  json s = slide("sound volume", 0.1f);
  const float sfx = slider(s, "sfx");
  EXPECT_LT(sfx, 0.2f);
  EXPECT_NEAR(s["audio"]["sfxVolume"].get<float>(), sfx, 1e-4);
  tapWhenReady("SAVER ON");
  s = tapWhenReady("SAVE");
  EXPECT_NEAR(s["settings"]["sfxVolume"].get<float>(), sfx, 1e-4);
  EXPECT_EQ(s["settings"]["batterySaver"], true);
  EXPECT_EQ(s["settings"]["buttonPressIndicator"], false);
  // What a restart would read from the store.
  json saved = ok("save")["record"];
  EXPECT_EQ(saved["settings"]["batterySaver"], true);
  EXPECT_NEAR(saved["settings"]["sfxVolume"].get<float>(), sfx, 1e-4);
  EXPECT_EQ(saved["story"]["finishedIntro"], true);

  s = tapWhenReady("BACK");
  EXPECT_NEAR(s["audio"]["sfxVolume"].get<float>(), sfx, 1e-4) << "a saved volume stays after closing";

  openOptions();
  s = tapWhenReady("RESET");
  EXPECT_NEAR(slider(s, "music"), 1.f, 1e-4);
  EXPECT_NEAR(slider(s, "sfx"), 1.f, 1e-4);
  EXPECT_FALSE(switchOn(s, "batterySaver"));
  EXPECT_FALSE(switchOn(s, "buttonPressIndicator"));
  EXPECT_NEAR(s["audio"]["sfxVolume"].get<float>(), 1.f, 1e-4) << "the new record's volume is heard";
  saved = ok("save")["record"];
  EXPECT_EQ(saved["story"]["finishedIntro"], false) << "reset loses the story too: the next start plays the introduction";
  EXPECT_EQ(saved["settings"]["batterySaver"], false);
}

TEST_F(OptionsPort, ResetForgetsTheFinishedLocationsToo) {
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  completedLocations::of(*world_).markCompleted("field0-0");
  world_->loadSceneNow("mainMenu");
  openOptions();
  tapWhenReady("RESET");
  EXPECT_FALSE(completedLocations::of(*world_).isCompleted("field0-0"));
  EXPECT_EQ(SettingsStore(dir_).getString(completedLocations::kStoreKey).find("field0-0"), std::string::npos)
      << "a restart would still show the field broken";
}

// The level's press marks follow the stored setting and light while an input is held.
TEST_F(OptionsPort, ALevelShowsThePressMarksOnlyWithTheSettingOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "shown" : "hidden");
    saveGameManager::setFlag(gameSettings::buttonPressIndicator, on);
    loadTower();
    json s = ok("step 60");
    if (!on) {
      EXPECT_TRUE(s["options"].is_null()) << "no marks without the setting: " << s["options"].dump();
      continue;
    }
    ASSERT_EQ(s["options"]["indicators"].size(), 1u) << s["options"].dump();
    EXPECT_EQ(s["options"]["indicators"][0], (json{{"left", false}, {"right", false}}));
    ok("press right");
    s = ok("step 2");
    EXPECT_EQ(s["options"]["indicators"][0], (json{{"left", false}, {"right", true}}));
    ok("release right");
    ok("press left");
    s = ok("step 2");
    EXPECT_EQ(s["options"]["indicators"][0], (json{{"left", true}, {"right", false}}));
    ok("release left");
  }
}

}  // namespace
}  // namespace spire
