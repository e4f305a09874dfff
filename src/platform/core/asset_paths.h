#pragma once
// Where the game's assets live at run time. A built or installed game can be moved: the folder is
// looked up next to the executable, not baked in. Resolved once, on first use.
//   1. $SPIRE_ASSETS, when set (development against a source tree, portable installs);
//   2. <base>/assets, then <base>/../share/spire/assets (the installed layout), where <base> is the
//      executable's folder (handed in by the app from SDL's base path, else /proc/self/exe);
//   3. the source tree's assets folder this build was configured with (tests, tools in the tree).
#include <filesystem>
#include <string>
#include <string_view>

namespace spire::assets {

// The executable's folder; the app sets it from SDL_GetBasePath before anything loads.
void setBaseDirectory(const std::filesystem::path& dir);

// The asset folder (resolved on first call; later base-directory changes are ignored).
const std::filesystem::path& directory();

// directory() / relative, as a string for the loaders.
std::string path(std::string_view relative);

// The pure lookup, for tests: the first candidate that holds a folder with `probe` inside.
std::filesystem::path resolve(const char* overrideDir, const std::filesystem::path& baseDir,
                              const std::filesystem::path& fallback, std::string_view probe = "shaders");

}  // namespace spire::assets
