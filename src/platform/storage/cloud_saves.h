#pragma once
// The cloud saved-games client: named slots of bytes with a little metadata. Every answer is a
// callback that runs on the main thread in a later frame than the request, as a real service's
// would: requests queue their answers, and CloudSavesPump (a world system) delivers them at the
// start of the next frame. Nothing here throws; failures come back as a non-empty error text.
//
// Two services: none (every open fails; the default) and a folder of slot files, chosen by the
// settings value "cloudSaves" = "folder" (the slots then live in <data folder>/cloud).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world_system.h"

namespace spire {

// What a slot handle says about its slot, as of the answer that returned it.
struct SavedGameMetadata {
  std::string filename;
  std::string description;
  std::chrono::milliseconds totalTimePlayed{0};
  bool isOpen = false;
};
using SavedGameHandle = std::shared_ptr<const SavedGameMetadata>;

enum class ConflictResolution { UseLongestPlaytime, UseOriginal, UseUnmerged, UseMostRecentlySaved };

struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<std::chrono::milliseconds> playedTime;
};

class CloudSaves {
 public:
  using OpenCallback = std::function<void(SavedGameHandle, std::string error)>;
  using ReadCallback = std::function<void(SavedGameHandle, std::vector<uint8_t>, std::string error)>;
  using WriteCallback = std::function<void(SavedGameHandle, std::string error)>;

  virtual ~CloudSaves() = default;
  virtual void open(const std::string& name, ConflictResolution resolution, OpenCallback done) = 0;
  virtual void read(const SavedGameHandle& slot, ReadCallback done) = 0;
  virtual void write(const SavedGameHandle& slot, std::vector<uint8_t> data, const SavedGameMetadataUpdate& update,
                     WriteCallback done) = 0;
};

// No service on this device (or no signed-in account): opens fail, nothing is stored.
class NoCloudSaves : public CloudSaves {
 public:
  static constexpr const char* kError = "no cloud saved-games service on this device";
  void open(const std::string& name, ConflictResolution resolution, OpenCallback done) override;
  void read(const SavedGameHandle& slot, ReadCallback done) override;
  void write(const SavedGameHandle& slot, std::vector<uint8_t> data, const SavedGameMetadataUpdate& update,
             WriteCallback done) override;
};

// Slots as files in one folder: <name>.bin holds the bytes, <name>.meta the metadata. Writes are
// atomic (temporary file, fsync, rename). Slot names are restricted like settings keys, so a
// name can never reach outside the folder. A single device has no conflicts to resolve.
class FolderCloudSaves : public CloudSaves {
 public:
  static constexpr size_t kMaxSlotBytes = 3 * 1024 * 1024;
  explicit FolderCloudSaves(std::filesystem::path folder);
  void open(const std::string& name, ConflictResolution resolution, OpenCallback done) override;
  void read(const SavedGameHandle& slot, ReadCallback done) override;
  void write(const SavedGameHandle& slot, std::vector<uint8_t> data, const SavedGameMetadataUpdate& update,
             WriteCallback done) override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  SavedGameMetadata loadMetadata(const std::string& name) const;
  std::filesystem::path folder_;
};

namespace cloudSaves {
// The process-wide client. On first use it is chosen from the settings store (see above).
CloudSaves& service();
// Replaces the client (tests, platform start-up). Null goes back to choosing from the settings.
void setService(std::unique_ptr<CloudSaves> s);
// Queues an answer for the next delivery.
void post(std::function<void()> answer);
// Runs the answers queued before this call; answers queued meanwhile wait for the next one. A
// callback that throws is logged and does not stop the others.
void deliverPending();
size_t pendingCount();
// Drops queued answers and the client (tests).
void reset();
}  // namespace cloudSaves

// Delivers queued cloud answers at the start of every frame.
class CloudSavesPump : public WorldSystem {
 public:
  int order() const override { return 50; }
  void beginFrame(World& world) override;
};

}  // namespace spire
