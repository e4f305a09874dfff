#pragma once
// Mirrors the save record into the cloud saved-games slot "ZELT". The slot is opened whenever
// the record is read; once open, every write of the record also goes to the slot, and the
// slot's stored copy, when it holds one, replaces the current record. Nothing is retried by
// itself: a failed open is logged and the next read or write asks again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/session.h"
#include "platform/storage/cloud_saves.h"

namespace spire {

// The cloud mirror's part of a world's session: the opened slot (a new world starts with the
// game's). cloudSaveManager::savedGameReference forwards here.
class cloudSaveSession : public SessionPart<cloudSaveSession> {
 public:
  SavedGameHandle savedGameReference;
};

class cloudSaveManager : public Behaviour<cloudSaveManager> {
 public:
  static constexpr const char* kSlotName = "ZELT";
  static constexpr const char* kDescription = "New_Description";
  static constexpr std::chrono::minutes kPlayedTime{30};

  // The opened slot; absent until an open has succeeded. Kept for the rest of the run.
  static inline SessionStatic<cloudSaveSession, SavedGameHandle, &cloudSaveSession::savedGameReference> savedGameReference;

  static void OpenSavedGame();
  static void OpenSavedGameCallback(SavedGameHandle savedGame, const std::string& error);
  // With a slot: writes the bytes there. Without one: asks for the slot and drops the bytes.
  static void WriteSavedGame(const std::optional<std::vector<uint8_t>>& data);
  static void WriteSavedGame(const SavedGameHandle& savedGame, const std::vector<uint8_t>& data);
};

}  // namespace spire
