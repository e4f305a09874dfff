#include "scenes/control_run.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <iostream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "scenes/control_port.h"

namespace spire {

int runControlSession(World& world, const std::string& scene, bool withWindow, const WindowOptions& options) {
  int sink = debugLog::pushSink([](LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  });
  std::unique_ptr<Window> window;
  if (withWindow) {
    WindowOptions o = options;
    o.hidden = true;
    o.vsync = false;  // lockstep: a frame is as fast as it can be drawn
    window = Window::create(o);
    if (!window) {
      debugLog::popSink(sink);
      return 1;
    }
    window->attach(world);
  }
  if (!window) {
    // The null renderer: cameras, post effects and the UI do their per-render work as in a
    // window of the same size, so both kinds of session answer the same states.
    auto& rs = world.getOrAddSystem<RenderSystem>();
    rs.setScreenSize({float(options.width), float(options.height)});
    rs.nullRendererCulls = false;  // nothing the state holds reads it, and it costs 10x the frame
  }
  ControlPort port(world);
  if (window) {
    port.screenshot = [&world](const std::string& path, std::string* error) {
      return captureScreenshot(world, path, error);
    };
    port.afterFrame = [w = window.get(), &world] {
      SDL_PumpEvents();
      w->sync(world);
      w->swap();
    };
  }
  world.loadSceneNow(scene);
  runControlPort(port, std::cin, std::cout);
  if (window)
    if (auto* rs = world.system<RenderSystem>()) rs->detachGL();
  debugLog::popSink(sink);
  return 0;
}

}  // namespace spire
