/*
 * Connects the options widgets to the save record and the audio manager. Opening swaps the two
 * object lists and loads the record into the widgets; switches then hold their state until
 * saveSettings, while sliders drive the sound as they move. Closing reads the volumes back from
 * the record, so it undoes unsaved slider moves and keeps saved ones. The state block at the end
 * reports the live widgets rather than the record.
 */
#include "audio/options_menu_manager.h"

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "audio/volume_setting.h"
#include "core/completed_locations.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"
#include "ui/block_menu.h"
#include "ui/button_press_indicators.h"
#include "ui/on_off_switch.h"

namespace spire {

void optionsMenuManager::activateMenu(bool on) {
  // Taken before open_ is overwritten: a close call on a menu that is already closed must not
  // touch the volumes.
  const bool wasOpen = open_;
  open_ = on;
  for (auto& r : optionObjects)
    if (auto* o = r.get()) o->setActive(on);
  for (auto& r : otherObjects)
    if (auto* o = r.get()) o->setActive(!on);
  if (on) {
    loadSettings();
    if (auto* m = optionsMenu.get()) m->show();
    return;
  }
  // The sliders already changed the sound; unsaved, that volume would be gone at the next start.
  if (wasOpen)
    for (auto& r : volumes)
      if (auto* v = r.get()) audioManager::setVolumeSetting(v->volumeType, saveGameManager::getValue(v->volumeType));
}

void optionsMenuManager::loadSettings() {
  for (auto& t : toggles)
    if (auto* b = t.button.get()) b->toggleSwitch(saveGameManager::hasFlag(t.setting));
  // init() also applies the stored volume to the audio manager, even when the slider already shows
  // that value.
  for (auto& r : volumes)
    if (auto* v = r.get()) v->init();
}

void optionsMenuManager::saveSettings() {
  // Each set writes the record through at once.
  for (auto& t : toggles)
    if (auto* b = t.button.get()) saveGameManager::setFlag(t.setting, b->isOn());
  for (auto& r : volumes)
    if (auto* v = r.get()) v->save();
}

void optionsMenuManager::resetSaveFile() {
  saveGameManager::resetSave();
  // A new game: the world map's finished locations are progress too, kept beside the record.
  completedLocations::of(world()).clear();
  // The widgets still show the old record; reloading them also brings the sound to the new
  // record's volumes.
  loadSettings();
}

namespace {
const char* settingName(gameSettings s) {
  switch (s) {
    case gameSettings::batterySaver: return "batterySaver";
    case gameSettings::buttonPressIndicator: return "buttonPressIndicator";
    default: return "none";
  }
}

// The control port's `options`: what the screen shows now (not what is stored; `settings` says that).
const StateBlock kOptionsBlock("options", [](World& w) -> nlohmann::json {
  nlohmann::json indicators = nlohmann::json::array();
  w.enabled<buttonPressIndicators>().each([&](buttonPressIndicators& b) {
    indicators.push_back({{"left", b.showingLeft}, {"right", b.showingRight}});
  });
  nlohmann::json out = nullptr;
  w.enabled<optionsMenuManager>().each([&](optionsMenuManager& m) {
    // The first enabled manager that is visited fills the answer; later ones are skipped.
    if (!out.is_null()) return;
    nlohmann::json sliders = nlohmann::json::array(), switches = nlohmann::json::array();
    for (auto& r : m.volumes)
      if (auto* v = r.get()) {
        // A volume whose slider is gone is still listed, with a null value.
        auto* s = v->slider.get();
        sliders.push_back({{"volume", v->volumeType == settingValues::musicVolume ? "music" : "sfx"},
                           {"value", s ? nlohmann::json(s->value()) : nlohmann::json(nullptr)}});
      }
    for (auto& t : m.toggles)
      if (auto* b = t.button.get()) switches.push_back({{"setting", settingName(t.setting)}, {"on", b->isOn()}});
    out = {{"open", m.isOpen()}, {"sliders", sliders}, {"switches", switches}};
  });
  // Null means neither a menu nor an indicator is enabled. Indicators alone give an object without
  // the menu's keys.
  if (out.is_null() && indicators.empty()) return nullptr;
  if (out.is_null()) out = nlohmann::json::object();
  out["indicators"] = indicators;
  return out;
});
}  // namespace

}  // namespace spire
