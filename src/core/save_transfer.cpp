#include "core/save_transfer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/cloud_save_manager.h"
#include "core/save_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/storage/settings_store.h"

namespace spire::saveTransfer {

namespace {
// Far above any record; keeps a mistaken path (a disk image, a video) from being read whole.
constexpr uintmax_t kMaxFileBytes = 1 << 20;
// Answers of the slot service are delivered here, not by a frame loop; a service answers within
// a few deliveries, so this bound only stops a broken one from hanging the import.
constexpr int kMaxDeliveries = 1000;

struct SlotWrite {
  bool done = false, opened = false;
  std::string error;
};

// Opens the cloud slot and writes the bytes there, waiting for the answers.
std::shared_ptr<SlotWrite> writeSlot(const std::vector<uint8_t>& bytes) {
  auto state = std::make_shared<SlotWrite>();
  cloudSaves::service().open(cloudSaveManager::kSlotName, ConflictResolution::UseLongestPlaytime,
                             [state, bytes](SavedGameHandle slot, std::string error) {
                               if (!error.empty() || !slot) {
                                 state->error = error.empty() ? "the service returned no slot" : error;
                                 state->done = true;
                                 return;
                               }
                               state->opened = true;
                               cloudSaveManager::savedGameReference = slot;
                               SavedGameMetadataUpdate update;
                               update.description = cloudSaveManager::kDescription;
                               update.playedTime = cloudSaveManager::kPlayedTime;
                               cloudSaves::service().write(slot, bytes, update, [state](SavedGameHandle, std::string e) {
                                 state->error = e;
                                 state->done = true;
                               });
                             });
  for (int i = 0; i < kMaxDeliveries && !state->done; ++i) cloudSaves::deliverPending();
  if (!state->done) state->error = "the slot service did not answer";
  return state;
}

// Bits this version has no flag for mean nothing to it; an import clears them and says so.
void clearUnknownFlags(saveGameManager::saveObject& r, std::vector<std::string>& adjusted) {
  auto hex = [](int32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%x", unsigned(v));
    return std::string(b);
  };
  if (int32_t extra = int32_t(r.story) & ~kKnownStoryFlags) {
    adjusted.push_back("story flag bits " + hex(extra) + " are unknown; cleared");
    r.story = storyFlags(int32_t(r.story) & kKnownStoryFlags);
  }
  if (int32_t extra = int32_t(r.settings) & ~kKnownGameSettings) {
    adjusted.push_back("setting flag bits " + hex(extra) + " are unknown; cleared");
    r.settings = gameSettings(int32_t(r.settings) & kKnownGameSettings);
  }
}

}  // namespace

int exportSave(const std::string& path) {
  saveGameManager::init();
  auto bytes = objectSerialization::SerializeToByteArray(saveGameManager::currentSave.get());
  const std::string shown = escape(path, 256);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  if (out) out.close();
  if (!out) {
    std::fprintf(stderr, "spire: could not write the save record to %s\n", shown.c_str());
    return 1;
  }
  std::printf("spire: exported the save record to %s (%zu bytes)\n", shown.c_str(), bytes->size());
  return 0;
}

int importSave(const std::string& path) {
  const std::string shown = escape(path, 256);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "spire: %s is not a file; the stored record is unchanged\n", shown.c_str());
    return 1;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    std::fprintf(stderr, "spire: %s is not a save record (too large); the stored record is unchanged\n", shown.c_str());
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "spire: could not read %s; the stored record is unchanged\n", shown.c_str());
    return 1;
  }
  std::optional<saveGameManager::saveObject> record;
  std::vector<std::string> adjusted;
  try {
    // The reader pulls volumes into 0..1 and leaves unknown keys out, saying so in the debug
    // log; an import says it to the person who asked for it.
    LogCapture log;
    record = objectSerialization::Deserialize<saveGameManager::saveObject>(bytes);
    for (const std::string& line : log.lines())
      if (auto at = line.find("save: "); at != std::string::npos) adjusted.push_back(line.substr(at + 6));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spire: %s is not a save record (%s); the stored record is unchanged\n", shown.c_str(),
                 escape(e.what(), 200).c_str());
    return 1;
  }
  if (record) clearUnknownFlags(*record, adjusted);
  for (const std::string& a : adjusted)
    std::fprintf(stderr, "spire: the import was adjusted: %s\n", escape(a, 200).c_str());
  // A stored record that cannot be read is kept aside before the import replaces it.
  if (saveGameManager::keepUnreadableAside())
    std::fprintf(stderr, "spire: the stored record could not be read; it is kept under \"%s\"\n",
                 saveGameManager::kUnreadableKey);
  // The import replaces the record outright. It is not read first: reading opens the cloud slot,
  // whose older copy would then replace the import.
  saveGameManager::currentSave = record;
  const std::string folder = escape(saveGameManager::store().folder().string(), 256);
  if (!saveGameManager::storeSave()) {
    std::fprintf(stderr, "spire: could not store the imported record in %s; the stored record is unchanged\n",
                 folder.c_str());
    return 1;
  }
  // The slot gets the same record, or the next start would take the slot's older copy.
  auto slot = writeSlot(*objectSerialization::SerializeToByteArray(record));
  if (slot->opened && !slot->error.empty()) {
    std::fprintf(stderr, "spire: stored the imported record in %s, but the cloud slot \"%s\" refused it (%s)\n",
                 folder.c_str(), cloudSaveManager::kSlotName, escape(slot->error, 200).c_str());
    return 1;
  }
  if (slot->opened)
    std::printf("spire: imported the save record from %s: stored in %s and written to the cloud slot \"%s\"\n",
                shown.c_str(), folder.c_str(), cloudSaveManager::kSlotName);
  else
    std::printf("spire: imported the save record from %s: stored in %s (no cloud slot: %s)\n", shown.c_str(),
                folder.c_str(), escape(slot->error, 200).c_str());
  return 0;
}

}  // namespace spire::saveTransfer
