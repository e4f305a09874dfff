#pragma once
// The persistent settings store: texts under keys, one file per key in the per-user data folder.
// Every write is atomic (a temporary file of a name no other writer uses, flush, fsync, rename),
// so an interrupted write leaves the old value; writing several keys at once goes through a
// journal, so a crash leaves all the old values or all the new ones, never a mix. Writers, and
// readers of several keys, hold a lock on the folder, so two processes on one folder take turns.
// A missing key reads as absent; an unreadable one is reported and logged. Nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spire {

class SettingsStore {
 public:
  // The folder is created on first write. Empty: the default data folder (see dataFolder()).
  explicit SettingsStore(std::filesystem::path folder = {});

  enum class ReadStatus { Missing, Ok, Failed };
  struct Read {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string error;  // Failed: why, naming the file
  };

  // Absent for a missing key and for one that cannot be read (that is logged).
  std::optional<std::string> get(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  bool has(const std::string& key) const;
  // Reads every key as of one moment: no write of this or another process falls between them.
  std::vector<Read> readAll(const std::vector<std::string>& keys) const;
  // Returns false (and logs) when the write could not be completed; the old value then stands.
  bool set(const std::string& key, const std::string& value);
  // Writes every entry, or (on failure or a crash) none of them.
  bool setAll(const std::vector<std::pair<std::string, std::string>>& entries);
  bool remove(const std::string& key);
  // Moves the file of `from` to the key `to` (replacing it), for keeping a value that cannot be
  // read out of the way of new writes. False when there is nothing to move or it failed.
  bool moveAside(const std::string& from, const std::string& to);
  const std::filesystem::path& folder() const { return folder_; }

  // SPIRE_DATA_DIR when set, else SDL's per-user preference folder for the game.
  static std::filesystem::path dataFolder();
  // Keys are restricted to letters, digits, '_', '-' and '.', so a key can never name a path
  // outside the store.
  static bool validKey(const std::string& key);

  // Marks the folder as used by this process for the rest of its life. False only when another
  // live process already claimed it; the caller tells the player.
  static bool claimFolder(const std::filesystem::path& folder);

  // Test hook: when set, a write stops after writing this many bytes of a temporary file, as a
  // crash would. Never set by the game.
  std::optional<size_t> failWriteAfterBytes;

 private:
  std::filesystem::path pathFor(const std::string& key) const;
  Read readFile(const std::string& key) const;
  bool writeFile(const std::filesystem::path& target, const std::string& value, bool& crashed);
  bool applyJournal() const;
  std::filesystem::path folder_;
};

}  // namespace spire
