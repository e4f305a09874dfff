#include "platform/web/browser.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Asyncify unwinds to the browser here and rewinds on the next animation frame, so the frame loop
// keeps its plain while form (and its locals) instead of becoming a callback.
EM_ASYNC_JS(void, spire_wait_for_animation_frame, (), {
  // Frames and the time spent in them, for the page's tests and load figures.
  const now = performance.now();
  Module.spireFrames = (Module.spireFrames || 0) + 1;
  Module.spireBusyMs = (Module.spireBusyMs || 0) + (Module.spireResumed ? now - Module.spireResumed : 0);
  await new Promise(resolve => requestAnimationFrame(resolve));
  Module.spireResumed = performance.now();
});

EM_JS(int, spire_touch_screen, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });

extern "C" void spire_sync_files();  // browser_library.js
extern "C" void spire_set_max_pixel_ratio(double ratio);  // browser_library.js

// The settings store's writes reach IndexedDB through persistFiles(); the C library's fsync would
// copy the whole file system there for every file, from inside the write, pausing the game's stack.
extern "C" int fsync(int) { return 0; }
#endif

namespace spire::browser {

namespace {
std::function<std::string()>& stateProvider() {
  static std::function<std::string()> p;
  return p;
}
}  // namespace

void waitForNextFrame() {
#if defined(__EMSCRIPTEN__)
  spire_wait_for_animation_frame();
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
