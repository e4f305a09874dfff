#pragma once
// The save record by name, as outside tools read it: the story flags, the setting flags and the
// setting values under their enumerators' names. Also registers the `story` and `settings`
// blocks of the control port's state (the live record; null until the game has read one).
// A flag added to the record's enums gets its name in kStoryNames / kSettingNames in the .cpp;
// a bit without a name still shows, as "bitN", so nothing in the record is hidden.
#include <nlohmann/json_fwd.hpp>

#include "core/save_game_manager.h"

namespace spire {

nlohmann::json storyFlagsJson(storyFlags flags);
// The setting flags and the values in one object (their names do not overlap).
nlohmann::json settingsJson(const saveGameManager::saveObject& record);

}  // namespace spire
