#pragma once
// The persistent settings store: texts under keys, one file per key in the per-user data folder.
// Every write is atomic (temporary file, flush, fsync, rename), so an interrupted write leaves the
// old value. A missing or unreadable store reads as empty and is logged; nothing here throws.
#include <filesystem>
#include <optional>
#include <string>

namespace spire {

class SettingsStore {
 public:
  // The folder is created on first write. Empty: the default data folder (see dataFolder()).
  explicit SettingsStore(std::filesystem::path folder = {});

  std::optional<std::string> get(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  bool has(const std::string& key) const;
  // Returns false (and logs) when the write could not be completed; the old value then stands.
  bool set(const std::string& key, const std::string& value);
  bool remove(const std::string& key);
  const std::filesystem::path& folder() const { return folder_; }

  // SPIRE_DATA_DIR when set, else SDL's per-user preference folder for the game.
  static std::filesystem::path dataFolder();
  // Keys are restricted to letters, digits, '_', '-' and '.', so a key can never name a path
  // outside the store.
  static bool validKey(const std::string& key);

  // Test hook: when set, a write stops after writing this many bytes of the temporary file, as a
  // crash would. Never set by the game.
  std::optional<size_t> failWriteAfterBytes;

 private:
  std::filesystem::path pathFor(const std::string& key) const;
  std::filesystem::path folder_;
};

}  // namespace spire
