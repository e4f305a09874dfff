// The wipe as drawn: a round hole of the spline's radius showing the picture, the transition
// colour outside it, on a phone-shaped and a desktop-shaped target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/circle_wipe.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace spire {
namespace {

// The static is filled on the first call and shared by later ones; a failed creation is kept as
// null, which makes the test skip.
Window* glWindow() {
  static std::unique_ptr<Window> w = [] {
    // Set before the window is created; the final 0 keeps a driver already chosen in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = o.height = 32;
    o.hidden = true;
    o.vsync = false;
    return Window::create(o);
  }();
  return w.get();
}

TEST(WipePixels, HalfClosedWipeIsARoundHoleOfTheSplinesRadius) {
  if (!glWindow()) GTEST_SKIP() << "no offscreen GL context can be created here";
  struct Shape { int w, h; } shapes[] = {{90, 160}, {160, 90}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
    World world;
    RenderSystem::globals().clear();
    // White stands far from the camera's dark blue background, whose brightest channel is about
    // 102 of 255, so one threshold separates covered pixels from the picture.
    RenderSystem::globals().setColor("_transitionColor", Rgba(1, 1, 1, 1));
    auto& rs = world.getOrAddSystem<RenderSystem>();
    ASSERT_TRUE(rs.attachGL());
    SceneObject& c = world.createObject("camera");
    c.transform().setPosition({0, 0, -10});
    Camera& cam = c.addComponent<Camera>();
    cam.backgroundColor = Rgba(0.1f, 0.2f, 0.4f, 1);
    // The picture takes its size from this texture, not from the 32 x 32 window.
    cam.targetTexture = RenderTexture::create(s.w, s.h);
    circleWipe& wipe = cam.addPostEffect<circleWipe>();

    circleWipeRenderer::_radius = 0.45f;
    circleWipeRenderer::_targetRadius = -0.5f;  // closing
    circleWipeRenderer::animate = true;
    world.frame(1.0f / 60);
    std::vector<uint8_t> px = cam.targetTexture->readPixels();
    ASSERT_EQ(px.size(), size_t(s.w) * s.h * 4);
    // Four bytes a pixel, rows packed: on the 90-wide target, x 1 and y 2 start at byte (2 * 90 +
    // 1) * 4 = 724.
    auto white = [&](int x, int y) {  // y from the top row
      const uint8_t* p = &px[(size_t(y) * s.w + x) * 4];
      return p[0] > 240 && p[1] > 240 && p[2] > 240;
    };
    EXPECT_FALSE(white(s.w / 2, s.h / 2));
    EXPECT_TRUE(white(0, 0));
    EXPECT_TRUE(white(s.w - 1, s.h - 1));

    // Distance from the centre to the edge, along the row and along the column.
    int rx = 0, ry = 0;
    while (rx < s.w / 2 && !white(s.w / 2 + rx, s.h / 2)) ++rx;
    while (ry < s.h / 2 && !white(s.w / 2, s.h / 2 + ry)) ++ry;
    // The spline's value is a fraction of half the diagonal: 90 x 160 gives about 91.8 pixels, so
    // 0.4 would mean a radius near 37. _radius is read after the frame, since the frame may have
    // moved it.
    float want = wipe.spline.evaluate(circleWipeRenderer::_radius) * 0.5f * std::hypot(float(s.w), float(s.h));
    EXPECT_NEAR(rx, want, 3);
    EXPECT_NEAR(ry, want, 3);
    rs.detachGL();
  }
  // These values outlive the world, so they are put back for tests that run later in the same
  // process.
  RenderSystem::globals().clear();
  circleWipeRenderer::_radius = 2;
  circleWipeRenderer::_targetRadius = 1;
}

}  // namespace
}  // namespace spire
