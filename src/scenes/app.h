#pragma once
// The app runner: command-line options, headless runs and the windowed game.
#include <optional>
#include <string>
#include <vector>

namespace spire {

struct AppOptions {
  bool headless = false;
  int frames = -1;  // < 0: run until quit (windowed) / 600 frames (headless)
  std::string scene;
  std::optional<int> seed;
  std::string screenshot;
  std::string exportSave;
  std::string importSave;
  std::string recordInput;
  std::string replayInput;
  bool control = false;     // lockstep control port on standard input and output
  std::string window;       // "WxH": the window's (and an offscreen screenshot's) size
  std::string maxPixelRatio;  // the most pixels drawn per screen point; empty: the default
  bool help = false;
};

// Returns an error text for bad arguments (the rules are CommandLine's).
std::optional<std::string> parseAppOptions(const std::vector<std::string>& args, AppOptions& out);
std::string appUsage();
int runApp(int argc, char** argv);

}  // namespace spire
