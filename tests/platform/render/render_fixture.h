#pragma once
// A tiny offscreen GL window shared by the pixel tests, and helpers to build small scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/gl.h"
#include "platform/render/window.h"

namespace spire::testing {

constexpr int kScreen = 64;

inline Window* sharedWindow() {
  static std::unique_ptr<Window> w = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = o.height = kScreen;
    o.hidden = true;
    o.vsync = false;
    return Window::create(o);
  }();
  return w.get();
}

// A world drawing into the 64 x 64 window, with an orthographic camera of size 1 at z = -10:
// the view spans -1..1 in x and y, 32 pixels per unit.
class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sharedWindow()) GTEST_SKIP() << "no offscreen GL context can be created here";
    RenderSystem::globals().clear();
    rs = &world.getOrAddSystem<RenderSystem>();
    ASSERT_TRUE(rs->attachGL());
    rs->setScreenSize({float(kScreen), float(kScreen)});
    SceneObject& c = world.createObject("camera");
    c.setTag("MainCamera");
    c.transform().setPosition({0, 0, -10});
    camera = &c.addComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Rgba::black();
  }
  void TearDown() override {
    if (rs) rs->detachGL();
    RenderSystem::globals().clear();
  }

  void frame() {
    world.frame(1.0f / 60);
    pixels = rs->readScreenPixels();
  }
  // (x, y) in pixels from the bottom-left, as the camera's screen coordinates count them.
  Rgba at(int x, int y) const {
    int row = kScreen - 1 - y;
    const uint8_t* p = &pixels[(size_t(row) * kScreen + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }

  static std::shared_ptr<Texture> solid(Rgba c) {
    auto t = Texture::solid(c, 4, 4);
    t->filter = FilterMode::Point;
    return t;
  }
  // A 1 x 1 unit sprite (4 px at 4 pixels per unit).
  SpriteRenderer& sprite(Rgba c, Vec2 pivot = {0, 0}, Vec3 pos = {}) {
    SceneObject& o = world.createObject("sprite");
    o.transform().setPosition(pos);
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::fromTexture(solid(c), 4, pivot);
    return sr;
  }

  World world;
  RenderSystem* rs = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

inline ::testing::AssertionResult near(Rgba a, Rgba b, float tol = 0.06f) {
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << ") want (" << b.r << ", "
                                       << b.g << ", " << b.b << ")";
}

}  // namespace spire::testing
