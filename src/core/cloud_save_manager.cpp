/*
 * Links the save record to one cloud slot through a chain of service callbacks. OpenSavedGame
 * requests the slot, its callback keeps the handle and starts a read, and bytes that arrive go to
 * saveGameManager::setSave. Writing goes the other way: the one-argument overload uses the kept
 * handle or, lacking one, starts the open chain. Failures are logged and go no further.
 */
#include "core/cloud_save_manager.h"

#include "core/save_game_manager.h"
#include "platform/core/log.h"

namespace spire {

void cloudSaveManager::OpenSavedGame() {
  cloudSaves::service().open(kSlotName, ConflictResolution::UseLongestPlaytime,
                             [](SavedGameHandle h, std::string error) { OpenSavedGameCallback(std::move(h), error); });
}

void cloudSaveManager::OpenSavedGameCallback(SavedGameHandle savedGame, const std::string& error) {
  if (!error.empty()) {
    debugLog::warning("Open saved game failed with error: " + error);
    return;
  }
  if (!savedGame) {
    debugLog::warning("Open saved game failed with error: the service returned no slot");
    return;
  }
  debugLog::info("Saved game opened successfully!");
  // Kept before the read starts, so later writes can use the slot even if this read fails.
  savedGameReference = savedGame;
  cloudSaves::service().read(savedGame, [](SavedGameHandle, std::vector<uint8_t> data, std::string readError) {
    if (!readError.empty()) {
      debugLog::warning("Reading saved game data failed with error: " + readError);
      return;
    }
    if (data.empty()) return;  // a new account's slot: keep the local record
    try {
      saveGameManager::setSave(data);
    } catch (const std::exception& e) {
      // A copy we cannot read must not cost the player the record they have.
      debugLog::error(std::string("Cloud save ignored, the current record stays: ") + e.what());
    }
  });
}

void cloudSaveManager::WriteSavedGame(const std::optional<std::vector<uint8_t>>& data) {
  // No value means nothing to write, and the slot is not requested either; an empty vector does
  // count as data.
  if (!data) return;
  if (savedGameReference) {
    WriteSavedGame(savedGameReference, *data);
  } else {
    OpenSavedGame();
  }
}

void cloudSaveManager::WriteSavedGame(const SavedGameHandle& savedGame, const std::vector<uint8_t>& data) {
  // A kept handle is not enough, as it must also still be open. Otherwise the bytes are dropped
  // with a warning and nothing is reopened here.
  if (!savedGame || !savedGame->isOpen) {
    debugLog::warning("You must open the saved game before writing to it.");
    return;
  }
  SavedGameMetadataUpdate update;
  update.description = kDescription;
  update.playedTime = kPlayedTime;
  cloudSaves::service().write(savedGame, data, update, [](SavedGameHandle, std::string error) {
    if (error.empty()) debugLog::info("Saved game data has been written successfully!");
    else debugLog::warning("Writing saved game data failed with error: " + error);
  });
}

}  // namespace spire
