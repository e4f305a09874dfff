#include "scenes/app.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "core/save_transfer.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset_paths.h"
#include "platform/core/command_line.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/window.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "platform/web/browser.h"
#include "scenes/control_run.h"
#include "scenes/control_state.h"
#include "scenes/project_settings.h"
#include "scenes/scene_list.h"
#include "scenes/window_memory.h"

namespace spire {

namespace {

std::string pixelRatioText(float r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(r));
  return buf;
}

std::optional<float> parsePixelRatio(const std::string& v) {
  if (v.empty() || v.size() > 16) return std::nullopt;
  char* end = nullptr;
  const double r = std::strtod(v.c_str(), &end);
  if (end != v.c_str() + v.size() || !(r >= kMinPixelRatioCap && r <= kMaxPixelRatioCap)) return std::nullopt;
  return float(r);
}

// Adding an option is one line here and one field in AppOptions.
CommandLine appCommandLine(AppOptions& o) {
  CommandLine c("spire", "Runs the game; with --headless, without a window, printing the debug log.");
  c.flag("--headless", o.headless, "run without a window and print the debug log")
      .integer("--frames", o.frames, "run N frames (headless: 1/60 s each), then quit", 0)
      .text("--scene", o.scene, "NAME", "start in scene NAME instead of the boot scene")
      .integer("--seed", o.seed, "seed the shared random generator")
      .text("--screenshot", o.screenshot, "PATH", "render the last frame offscreen and write it as PNG")
      .text("--export-save", o.exportSave, "PATH", "write the save record's byte form to PATH and quit")
      .text("--import-save", o.importSave, "PATH", "read a save record's byte form from PATH, store it and quit")
      .text("--record", o.recordInput, "FILE", "record every frame's input to FILE")
      .text("--replay", o.replayInput, "FILE", "replay input recorded with --record")
      .flag("--control", o.control, "read control commands on standard input, answer JSON lines (see README)")
      .text("--window", o.window, "WxH", "window size in pixels (also the size of --screenshot pictures)",
            [](const std::string& v) -> std::optional<std::string> {
              if (parseWindowShape(v.c_str()) && v.find(' ') == std::string::npos) return std::nullopt;
              return "wants WIDTHxHEIGHT, each " + std::to_string(kMinWindowSide) + ".." + std::to_string(kMaxWindowSide);
            })
      .text("--max-pixel-ratio", o.maxPixelRatio, "R",
            "draw at most R pixels per screen point (default " + pixelRatioText(kDefaultMaxPixelRatio) +
                "); a denser screen shows the picture scaled up",
            [](const std::string& v) -> std::optional<std::string> {
              if (parsePixelRatio(v)) return std::nullopt;
              return "wants a number " + pixelRatioText(kMinPixelRatioCap) + ".." + pixelRatioText(kMaxPixelRatioCap);
            });
  return c;
}

std::string startScene(const AppOptions& o, const SceneRegistry& registry) {
  if (!o.scene.empty()) return o.scene;
  if (registry.has("boot")) return "boot";
  return "coreDemo";
}

}  // namespace

std::optional<std::string> parseAppOptions(const std::vector<std::string>& args, AppOptions& o) {
  CommandLine c = appCommandLine(o);
  auto err = c.parse(args);
  o.help = c.helpRequested();
  return err;
}

std::string appUsage() {
  AppOptions o;
  return appCommandLine(o).usage();
}

int runApp(int argc, char** argv) {
  AppOptions opts;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto err = parseAppOptions(args, opts)) {
    std::fprintf(stderr, "spire: %s\n%s", err->c_str(), appUsage().c_str());
    return 2;
  }
  if (opts.help) {
    std::printf("%s", appUsage().c_str());
    return 0;
  }

  // Assets are looked up beside the executable, so a built or installed game can be moved.
  if (char* base = SDL_GetBasePath()) {
    assets::setBaseDirectory(base);
    SDL_free(base);
  }
  // Two games on one data folder take turns at every write, but each would overwrite the
  // other's changes: say so, once, to the second.
  if (!SettingsStore::claimFolder(SettingsStore::dataFolder()))
    std::fprintf(stderr, "spire: another spire is running with the data folder %s; the last one to change the save "
                         "record or a setting wins\n", escape(SettingsStore::dataFolder().string(), 256).c_str());
  applyProjectSettings();
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);

  // --- save record import/export (runs before any scene) ---
  if (!opts.importSave.empty()) {
    if (int rc = saveTransfer::importSave(opts.importSave)) return rc;
    if (opts.exportSave.empty()) return 0;
  }
  if (!opts.exportSave.empty()) return saveTransfer::exportSave(opts.exportSave);

  std::string scene = startScene(opts, *registry);
  if (!registry->has(scene)) {
    std::fprintf(stderr, "spire: no scene named '%s'\n", scene.c_str());
    return 2;
  }

  debugLog::info("assets: " + assets::directory().string());
  // Shared: in the browser the frames run after this function has returned (runWindowed).
  auto sharedWorld = std::make_shared<World>(registry);
  World& world = *sharedWorld;
  if (opts.seed) world.random().reseed(*opts.seed);
  // Cloud answers must reach the game whichever scene a run starts in.
  world.getOrAddSystem<CloudSavesPump>();

  // --- input: every run has it; a headless one reads no device but still serves replays ---
  // A replay's recorded frame steps are in InputSystem::replayFrameDelta() for the frame loop.
  InputSystem::Options inputOptions;
  inputOptions.pollSdl = !opts.headless || !opts.screenshot.empty();
  auto& input = world.addSystem<InputSystem>(std::move(inputOptions));
  if (!opts.recordInput.empty() && !input.startRecording(opts.recordInput)) return 1;
  if (!opts.replayInput.empty() && !input.startReplay(opts.replayInput)) return 1;

  WindowOptions window;
  if (auto shape = parseWindowShape(opts.window.c_str())) {
    window.width = shape->width;
    window.height = shape->height;
  }
  if (auto r = parsePixelRatio(opts.maxPixelRatio)) window.maxPixelRatio = *r;
  if (opts.control) {
    if (!opts.screenshot.empty() || opts.frames >= 0) {
      std::fprintf(stderr, "spire: --control steps the game itself; --frames and --screenshot are commands there\n");
      return 2;
    }
    return runControlSession(world, scene, !opts.headless, window);
  }

  if (opts.headless && opts.screenshot.empty()) {
    // The log goes to standard output so a headless run can be piped and compared.
    int sink = debugLog::pushSink([](LogLevel level, std::string_view text) {
      const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
      std::printf("%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    });
    // Sound follows the fixed frame step as well, so a device (SDL_AUDIODRIVER=disk) records
    // exactly the run's audio, however fast the frames go.
    world.addSystem<AudioSystem>(AudioSystem::Output::FrameClock);
    world.loadSceneNow(scene);
    int frames = opts.frames >= 0 ? opts.frames : 600;
    const float dt = 1.0f / 60.0f;  // a fixed frame step keeps headless runs reproducible
    for (int i = 0; i < frames; ++i) {
      std::optional<float> replayed = input.replayFrameDelta();
      world.frame(replayed ? *replayed : dt);
    }
    std::fflush(stdout);
    debugLog::popSink(sink);
    return 0;
  }

  // --- windowed play and offscreen screenshots ---
  window.frames = opts.frames;
  window.screenshotPath = opts.screenshot;
  if (!opts.screenshot.empty()) {
    // A screenshot run is reproducible like a headless one: fixed steps, no vsync wait.
    window.fixedDeltaTime = 1.0f / 60.0f;
    window.vsync = false;
    window.hidden = true;
    if (window.frames < 1) window.frames = 1;
  }
  if (opts.screenshot.empty()) {
    // A played window reopens as the player left it, unless --window asks for a size.
    if (opts.window.empty()) applyRememberedWindow(window);
    WindowShape initial{window.width, window.height, window.fullscreen};
    window.beforeClose = [initial](const Window& w) {
      Vec2 s = w.size();
      // A fullscreen window's size is the screen's: keep the windowed size it will return to.
      WindowShape shape = w.fullscreen() ? WindowShape{initial.width, initial.height, true}
                                         : WindowShape{int(s.x), int(s.y), false};
      if (shape.width >= kMinWindowSide && shape.height >= kMinWindowSide) rememberWindow(shape);
    };
  }
  window.frameDeltaOverride = [&input] { return input.replayFrameDelta(); };
  // A page's tests read the game as the control port reports it.
  browser::setStateProvider([&world] { return controlStateJson(world, world.time().frameCount); });
  world.loadSceneNow(scene);
  return runWindowed(sharedWorld, window, [](int) { browser::setStateProvider(nullptr); });
}

}  // namespace spire
