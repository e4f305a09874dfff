/*
 * Picks the asset folder by testing candidate directories for a probe subfolder, then builds paths
 * beneath it. directory() keeps its answer in a static, so setBaseDirectory matters only before
 * the first directory() or path() call. Finding nothing is not fatal: the fallback is returned
 * anyway, after an error line.
 */
#include "platform/core/asset_paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/log.h"

namespace spire::assets {

namespace fs = std::filesystem;

namespace {

fs::path& baseDirectory() {
  static fs::path dir;
  return dir;
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// An empty dir is refused because joining it with probe would test the working directory. The
// error_code form turns a failed lookup into false instead of an exception.
bool holds(const fs::path& dir, std::string_view probe) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir / probe, ec);
}

}  // namespace

void setBaseDirectory(const fs::path& dir) { baseDirectory() = dir; }

fs::path resolve(const char* overrideDir, const fs::path& baseDir, const fs::path& fallback, std::string_view probe) {
  if (overrideDir && *overrideDir) {
    fs::path o(overrideDir);
    if (holds(o, probe)) return o;
    debugLog::warning("assets: SPIRE_ASSETS does not name an asset folder; looking beside the game");
  }
  if (!baseDir.empty()) {
    // Normalizing is textual: /opt/game/bin/../share/spire/assets becomes
    // /opt/game/share/spire/assets.
    for (const fs::path& c : {baseDir / "assets", baseDir / ".." / "share" / "spire" / "assets"})
      if (holds(c, probe)) return c.lexically_normal();
  }
  return fallback;
}

const fs::path& directory() {
  static const fs::path dir = [] {
    fs::path base = baseDirectory().empty() ? executableFolder() : baseDirectory();
#ifdef SPIRE_ASSET_DIR
    fs::path fallback = SPIRE_ASSET_DIR;
#else
    fs::path fallback = "assets";
#endif
    fs::path found = resolve(std::getenv("SPIRE_ASSETS"), base, fallback);
    if (!holds(found, "shaders")) debugLog::error("assets: no asset folder found (set SPIRE_ASSETS)");
    return found;
  }();
  return dir;
}

std::string path(std::string_view relative) { return (directory() / relative).string(); }

}  // namespace spire::assets
