#include "platform/web/browser.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Frames and the time spent in them, for the page's tests and load figures.
EM_JS(void, spire_frame_done, (double busyMs), {
  Module.spireFrames = (Module.spireFrames || 0) + 1;
  Module.spireBusyMs = (Module.spireBusyMs || 0) + busyMs;
});

EM_JS(int, spire_touch_screen, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });

extern "C" void spire_sync_files();  // browser_library.js
extern "C" void spire_set_max_pixel_ratio(double ratio);  // browser_library.js

// The settings store's writes reach IndexedDB through persistFiles(); the C library's fsync would
// copy the whole file system there for every file, from inside the write.
extern "C" int fsync(int) { return 0; }
#endif

namespace spire::browser {

namespace {
std::function<std::string()>& stateProvider() {
  static std::function<std::string()> p;
  return p;
}
}  // namespace

#if defined(__EMSCRIPTEN__)
namespace {
std::function<bool()>& frameLoop() {
  static std::function<bool()> loop;
  return loop;
}

void runOneFrame() {
  const double started = emscripten_get_now();
  const bool more = frameLoop()();
  spire_frame_done(emscripten_get_now() - started);
  if (!more) {
    emscripten_cancel_main_loop();
    frameLoop() = nullptr;  // after its call: what it kept alive goes now
  }
}
}  // namespace
#endif

void runFrameLoop(std::function<bool()> frame) {
#if defined(__EMSCRIPTEN__)
  frameLoop() = std::move(frame);
  // 0: the browser's animation frames. No simulated endless loop: the caller returns normally, so
  // nothing on its stack is relied on afterwards.
  emscripten_set_main_loop(runOneFrame, 0, 0);
#else
  (void)frame;
#endif
}

void persistFiles() {
#if defined(__EMSCRIPTEN__)
  spire_sync_files();
#endif
}

void setMaxPixelRatio(float ratio) {
#if defined(__EMSCRIPTEN__)
  spire_set_max_pixel_ratio(ratio);
#else
  (void)ratio;
#endif
}

bool touchScreen() {
#if defined(__EMSCRIPTEN__)
  return spire_touch_screen() != 0;
#else
  return false;
#endif
}

void setStateProvider(std::function<std::string()> provider) { stateProvider() = std::move(provider); }

}  // namespace spire::browser

#if defined(__EMSCRIPTEN__)
// The text lives until the next call; the page copies it at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spire_state() {
  static std::string text;
  auto& p = spire::browser::stateProvider();
  text = p ? p() : std::string("null");
  return text.c_str();
}
#endif
