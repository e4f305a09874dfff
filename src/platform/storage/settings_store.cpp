#include "platform/storage/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace spire {

namespace fs = std::filesystem;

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

fs::path SettingsStore::pathFor(const std::string& key) const { return folder_ / (key + ".txt"); }

std::optional<std::string> SettingsStore::get(const std::string& key) const {
  if (!validKey(key)) {
    debugLog::error("settings: refused key '" + key + "'");
    return std::nullopt;
  }
  fs::path p = pathFor(key);
  std::error_code ec;
  if (!fs::exists(p, ec)) return std::nullopt;
  if (!fs::is_regular_file(p, ec)) {
    debugLog::error("settings: " + p.string() + " is not a file");
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    debugLog::error("settings: cannot read " + p.string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    debugLog::error("settings: read failed for " + p.string());
    return std::nullopt;
  }
  return ss.str();
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto v = get(key);
  return v ? *v : fallback;
}

bool SettingsStore::has(const std::string& key) const { return get(key).has_value(); }

bool SettingsStore::set(const std::string& key, const std::string& value) {
  if (!validKey(key)) {
    debugLog::error("settings: refused key '" + key + "'");
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    debugLog::error("settings: cannot create " + folder_.string() + ": " + ec.message());
    return false;
  }
  fs::path target = pathFor(key);
  fs::path tmp = folder_ / (key + ".tmp");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    debugLog::error("settings: cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  size_t limit = failWriteAfterBytes ? std::min(*failWriteAfterBytes, value.size()) : value.size();
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, value.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      debugLog::error("settings: write failed for " + tmp.string() + ": " + std::strerror(errno));
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (failWriteAfterBytes) {
    // Simulated crash: the temporary file stays half written, the real one untouched.
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    debugLog::error("settings: fsync failed for " + tmp.string() + ": " + std::strerror(errno));
    ::close(fd);
    return false;
  }
  ::close(fd);
  fs::rename(tmp, target, ec);
  if (ec) {
    debugLog::error("settings: cannot replace " + target.string() + ": " + ec.message());
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool SettingsStore::remove(const std::string& key) {
  if (!validKey(key)) return false;
  std::error_code ec;
  fs::remove(pathFor(key), ec);
  return !ec;
}

}  // namespace spire
