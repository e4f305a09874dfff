#include "platform/storage/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/web/browser.h"

namespace spire {

namespace fs = std::filesystem;

namespace {

// Names that start with '.' can never be keys (see validKey), so the store's own files cannot
// collide with a value.
constexpr const char* kLockName = ".lock";
constexpr const char* kInstanceName = ".instance";
constexpr const char* kJournalName = ".journal";
constexpr const char* kJournalMagic = "spire-journal 1\n";
// Far above any value the game keeps; a bigger file is not ours.
constexpr off_t kMaxValueBytes = off_t(16) << 20;

std::string errnoText() { return std::strerror(errno); }

// Holds the folder's lock while it lives. Without a folder (or without the right to create the
// lock file) it holds nothing: reads then go ahead, and writes fail on their own.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    fd_ = ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

fs::path uniqueTemp(const fs::path& folder, const std::string& stem) {
  // Process id and a counter: two writers, in one process or two, never share a temporary file.
  static std::atomic<unsigned> counter{0};
  return folder / ("." + stem + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
}

void syncFolder(const fs::path& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // In a page the folder is in memory until copied to IndexedDB.
  browser::persistFiles();
}

// Under the lock no other writer is between its temporary file and its rename, so every
// temporary file left in the folder is a crashed write's.
void removeStaleTemps(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 5 && name[0] == '.' && name.ends_with(".tmp")) fs::remove(it->path(), ec);
  }
}

// Writes value to a fresh temporary file and renames it over target. budget: the test hook's
// bytes left, shared across the files of one operation; when it runs out the write stops as a
// crash would (crashed = true) and leaves its temporary file.
bool atomicWrite(const fs::path& folder, const fs::path& target, const std::string& value,
                 std::optional<size_t>& budget, bool& crashed) {
  const fs::path tmp = uniqueTemp(folder, target.filename().string());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    debugLog::error("settings: cannot write in " + escape(folder.string(), 256) + ": " + errnoText());
    return false;
  }
  auto fail = [&](const std::string& what) {
    debugLog::error("settings: " + what + " for " + escape(target.string(), 256) + ": " + errnoText());
    ::close(fd);
    ::unlink(tmp.c_str());  // a full disk must not keep our half-written files either
    return false;
  };
  size_t limit = value.size();
  if (budget) limit = std::min(limit, *budget);
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, value.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("write failed");
    done += size_t(n);
  }
  if (budget) {
    *budget -= done;
    if (done < value.size() || *budget == 0) {
      crashed = true;  // simulated crash: the temporary file stays, the real one is untouched
      ::close(fd);
      return false;
    }
  }
  if (::fsync(fd) != 0) return fail("fsync failed");
  if (::close(fd) != 0) {
    fd = -1;
    debugLog::error("settings: close failed for " + escape(target.string(), 256) + ": " + errnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    debugLog::error("settings: cannot replace " + escape(target.string(), 256) + ": " + errnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::string journalText(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string j = kJournalMagic;
  for (const auto& [key, value] : entries) j += key + "\n" + std::to_string(value.size()) + "\n" + value + "\n";
  return j;
}

bool parseJournal(const std::string& j, std::vector<std::pair<std::string, std::string>>& out) {
  if (!j.starts_with(kJournalMagic)) return false;
  size_t pos = std::strlen(kJournalMagic);
  while (pos < j.size()) {
    size_t nl = j.find('\n', pos);
    if (nl == std::string::npos) return false;
    std::string key = j.substr(pos, nl - pos);
    size_t nl2 = j.find('\n', nl + 1);
    if (nl2 == std::string::npos || nl2 == nl + 1 || nl2 - nl > 12) return false;
    size_t len = 0;
    for (size_t i = nl + 1; i < nl2; ++i) {
      if (j[i] < '0' || j[i] > '9') return false;
      len = len * 10 + size_t(j[i] - '0');
    }
    if (!SettingsStore::validKey(key) || len > j.size() - nl2 - 1 || nl2 + 1 + len >= j.size() || j[nl2 + 1 + len] != '\n')
      return false;
    out.emplace_back(std::move(key), j.substr(nl2 + 1, len));
    pos = nl2 + 2 + len;
  }
  return true;
}

}  // namespace

SettingsStore::SettingsStore(fs::path folder) : folder_(folder.empty() ? dataFolder() : std::move(folder)) {}

fs::path SettingsStore::dataFolder() {
  if (const char* dir = std::getenv("SPIRE_DATA_DIR"); dir && *dir) return fs::path(dir);
  // SDL_GetPrefPath's layout on Linux, without pulling SDL into the core layer.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "spire";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "spire";
  return fs::temp_directory_path() / "spire";
}

bool SettingsStore::validKey(const std::string& key) {
  if (key.empty() || key.size() > 128 || key == "." || key == "..") return false;
  for (char c : key) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return key[0] != '.';
}

bool SettingsStore::claimFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  int fd = ::open((folder / kInstanceName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) fd = ::open((folder / kInstanceName).c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
  if (fd < 0) return true;  // nothing to claim with; no sign of another instance either
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
  }
  return true;  // the descriptor stays open, and the claim held, until the process ends
}

fs::path SettingsStore::pathFor(const std::string& key) const { return folder_ / (key + ".txt"); }

SettingsStore::Read SettingsStore::readFile(const std::string& key) const {
  Read r;
  const fs::path p = pathFor(key);
  int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = ReadStatus::Failed;
    r.error = "cannot read " + escape(p.string(), 256) + ": " + errnoText();
    return r;
  }
  struct stat st {};
  r.status = ReadStatus::Failed;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = escape(p.string(), 256) + " is not a file";
  } else if (st.st_size > kMaxValueBytes) {
    r.error = escape(p.string(), 256) + " is too large to be a setting";
  } else {
    r.text.assign(size_t(st.st_size), '\0');
    size_t done = 0;
    while (done < r.text.size()) {
      ssize_t n = ::read(fd, r.text.data() + done, r.text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.error = "read failed for " + escape(p.string(), 256) + ": " + errnoText();
        break;
      }
      if (n == 0) break;
      done += size_t(n);
    }
    if (r.error.empty()) {
      r.text.resize(done);
      r.status = ReadStatus::Ok;
    } else {
      r.text.clear();
    }
  }
  ::close(fd);
  return r;
}

// Finishes a multi-key write that a crash interrupted after its journal was in place. Called
// with the lock held.
bool SettingsStore::applyJournal() const {
  const fs::path jp = folder_ / kJournalName;
  std::error_code ec;
  if (!fs::exists(jp, ec)) return true;
  std::string text;
  {
    int fd = ::open(jp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) text.append(buf, size_t(n));
    ::close(fd);
  }
  std::vector<std::pair<std::string, std::string>> entries;
  if (!parseJournal(text, entries)) {
    // Only ever renamed into place whole, so this is damage from outside: the values stand.
    debugLog::error("settings: the journal in " + escape(folder_.string(), 256) + " is damaged; it is dropped");
    fs::remove(jp, ec);
    return false;
  }
  std::optional<size_t> noBudget;
  bool crashed = false;
  for (const auto& [key, value] : entries)
    if (!atomicWrite(folder_, pathFor(key), value, noBudget, crashed)) return false;
  syncFolder(folder_);
  fs::remove(jp, ec);
  syncFolder(folder_);
  return true;
}

std::vector<SettingsStore::Read> SettingsStore::readAll(const std::vector<std::string>& keys) const {
  std::vector<Read> out(keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    if (!validKey(keys[i])) {
      out[i].status = ReadStatus::Failed;
      out[i].error = "refused key " + quote(keys[i]);
    }
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) {
    if (fs::exists(folder_, ec))
      for (size_t i = 0; i < keys.size(); ++i)
        if (out[i].status != ReadStatus::Failed) {
          out[i].status = ReadStatus::Failed;
          out[i].error = escape(folder_.string(), 256) + " is not a folder";
        }
    return out;
  }
  FolderLock lock(folder_);
  applyJournal();
  for (size_t i = 0; i < keys.size(); ++i)
    if (out[i].status != ReadStatus::Failed) out[i] = readFile(keys[i]);
  return out;
}

std::optional<std::string> SettingsStore::get(const std::string& key) const {
  Read r = readAll({key})[0];
  if (r.status == ReadStatus::Failed) debugLog::error("settings: " + r.error);
  if (r.status != ReadStatus::Ok) return std::nullopt;
  return std::move(r.text);
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto v = get(key);
  return v ? *v : fallback;
}

bool SettingsStore::has(const std::string& key) const { return get(key).has_value(); }

bool SettingsStore::set(const std::string& key, const std::string& value) { return setAll({{key, value}}); }

bool SettingsStore::setAll(const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [key, value] : entries)
    if (!validKey(key)) {
      debugLog::error("settings: refused key " + quote(key));
      return false;
    }
  if (entries.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    debugLog::error("settings: cannot create " + escape(folder_.string(), 256) + ": " + ec.message());
    return false;
  }
  FolderLock lock(folder_);
  removeStaleTemps(folder_);
  if (!applyJournal()) return false;
  std::optional<size_t> budget = failWriteAfterBytes;
  bool crashed = false;
  if (entries.size() == 1) {
    // One file is replaced atomically on its own.
    if (!atomicWrite(folder_, pathFor(entries[0].first), entries[0].second, budget, crashed)) return false;
    syncFolder(folder_);
    return true;
  }
  // A key whose file is a folder can never be replaced: refuse before the journal commits to it.
  for (const auto& [key, value] : entries)
    if (fs::is_directory(pathFor(key), ec)) {
      debugLog::error("settings: cannot replace " + escape(pathFor(key).string(), 256) + ": it is a folder");
      return false;
    }
  // Several: the journal, once renamed into place, makes the new values the record; a crash
  // before that leaves the old ones, a crash after it is finished by the next reader or writer.
  if (!atomicWrite(folder_, folder_ / kJournalName, journalText(entries), budget, crashed)) return false;
  syncFolder(folder_);
  for (const auto& [key, value] : entries)
    if (!atomicWrite(folder_, pathFor(key), value, budget, crashed)) {
      // The journal stands: the next reader or writer finishes the record, whole.
      if (!crashed) debugLog::error("settings: the write is finished from its journal on the next start");
      return false;
    }
  syncFolder(folder_);
  fs::remove(folder_ / kJournalName, ec);
  syncFolder(folder_);
  return true;
}

bool SettingsStore::remove(const std::string& key) {
  if (!validKey(key)) return false;
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return !fs::exists(folder_, ec);
  FolderLock lock(folder_);
  applyJournal();
  fs::remove(pathFor(key), ec);
  return !ec;
}

bool SettingsStore::moveAside(const std::string& from, const std::string& to) {
  if (!validKey(from) || !validKey(to)) return false;
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return false;
  FolderLock lock(folder_);
  const fs::path target = pathFor(to);
  if (!fs::exists(fs::symlink_status(pathFor(from), ec))) return false;
  // The older copy kept aside gives way; a folder could not be renamed over a file anyway.
  fs::remove_all(target, ec);
  if (::rename(pathFor(from).c_str(), target.c_str()) != 0) {
    debugLog::error("settings: cannot move " + escape(pathFor(from).string(), 256) + " aside: " + errnoText());
    return false;
  }
  syncFolder(folder_);
  return true;
}

}  // namespace spire
