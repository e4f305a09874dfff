/*
 * Turns the save record's flag bits and volume map into JSON objects keyed by name. Both public
 * functions share one flag formatter, and the two state blocks call them on the live record.
 */
#include "core/save_record_view.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/state_block.h"

namespace spire {

namespace {

using nlohmann::json;

struct FlagName {
  int32_t bit;
  const char* name;
};
constexpr FlagName kStoryNames[] = {{int32_t(storyFlags::finishedIntro), "finishedIntro"}};
constexpr FlagName kSettingNames[] = {{int32_t(gameSettings::batterySaver), "batterySaver"},
                                      {int32_t(gameSettings::buttonPressIndicator), "buttonPressIndicator"}};

template <size_t N>
json flagsJson(int32_t value, const FlagName (&names)[N]) {
  json out = json::object();
  int32_t named = 0;
  for (const FlagName& f : names) {
    out[f.name] = (value & f.bit) == f.bit;
    named |= f.bit;
  }
  // Unnamed bits appear only when set: a story value of 5 gives finishedIntro true from bit 0 and
  // adds "bit2". The unsigned shift also covers the sign bit, 31.
  for (int b = 0; b < 32; ++b)
    if ((value & ~named) & int32_t(uint32_t(1) << b)) out["bit" + std::to_string(b)] = true;
  return out;
}

const char* valueName(settingValues v) {
  switch (v) {
    case settingValues::musicVolume: return "musicVolume";
    case settingValues::sfxVolume: return "sfxVolume";
  }
  return nullptr;
}

const StateBlock kStoryBlock("story", [](World&) -> json {
  // Answers null instead of calling init(), so looking at the state does not load the save.
  if (!saveGameManager::currentSave) return nullptr;
  return storyFlagsJson(saveGameManager::currentSave->story);
});

const StateBlock kSettingsBlock("settings", [](World&) -> json {
  if (!saveGameManager::currentSave) return nullptr;
  return settingsJson(*saveGameManager::currentSave);
});

}  // namespace

json storyFlagsJson(storyFlags flags) { return flagsJson(int32_t(flags), kStoryNames); }

json settingsJson(const saveGameManager::saveObject& record) {
  json out = flagsJson(int32_t(record.settings), kSettingNames);
  for (const auto& [key, v] : record.values) {
    const char* n = valueName(key);
    // A key without a name, say 7, becomes "value7"; a non-finite number is written as null
    // because JSON cannot express it.
    out[n ? std::string(n) : "value" + std::to_string(int(key))] = std::isfinite(v) ? json(v) : json(nullptr);
  }
  return out;
}

}  // namespace spire
