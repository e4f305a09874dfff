#pragma once
// One hidden offscreen GL window of a phone's size (540 x 960) for the scene pixel tests: the
// HUD is read off its screen, other tests draw into target textures of their own size.
#include <cstdlib>
#include <memory>

#include "platform/render/window.h"

namespace spire::testing {

constexpr int kPhoneW = 540, kPhoneH = 960;

inline Window* phoneWindow() {
  static std::unique_ptr<Window> w = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = kPhoneW;
    o.height = kPhoneH;
    o.hidden = true;
    o.vsync = false;
    return Window::create(o);
  }();
  return w.get();
}

}  // namespace spire::testing
