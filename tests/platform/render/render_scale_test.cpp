// The pixel-ratio cap: what a window draws at for its points and drawable pixels, and a capped
// window drawing a smaller picture that fills the window scaled up, with pointer positions in the
// picture's pixels.
#include "render_fixture.h"

#include <SDL2/SDL.h>

#include <array>

#include "platform/input/input_system.h"
#include "platform/render/render_scale.h"

namespace spire::testing {
namespace {

TEST(RenderScale, DrawsTheDrawableUpToTheCapPerPoint) {
  struct Case {
    const char* what;
    Vec2 points, drawable;
    float cap;
    Vec2 expected;
  };
  const Case cases[] = {
      {"one pixel per point stays", {540, 960}, {540, 960}, 2, {540, 960}},
      {"a phone at 3 under a cap of 2", {390, 844}, {1170, 2532}, 2, {780, 1688}},
      {"a fractional cap rounds", {390, 844}, {1170, 2532}, 1.5f, {585, 1266}},
      {"at the cap exactly", {400, 300}, {800, 600}, 2, {800, 600}},
      {"a cap below one draws fewer pixels than points", {64, 64}, {64, 64}, 0.5f, {32, 32}},
      {"a cap out of range is clamped", {100, 100}, {1000, 1000}, 100, {800, 800}},
      {"a tiny cap is clamped", {100, 100}, {100, 100}, 0.0f, {25, 25}},
      {"no points: the drawable", {0, 0}, {64, 32}, 1, {64, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 r = renderPixels(c.points, c.drawable, c.cap);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
  }
  EXPECT_EQ(cappedPixelRatio(3, 2), 2);
  EXPECT_EQ(cappedPixelRatio(1, 2), 1);
  EXPECT_EQ(cappedPixelRatio(0, 2), 1);  // a page that reports nothing is one pixel per point
}

TEST(RenderScale, ACappedWindowScalesItsPictureUpAndPointsInItsPixels) {
  Window* w = sharedWindow();
  if (!w) GTEST_SKIP() << "no offscreen GL context can be created here";
  World world;
  auto& rs = world.getOrAddSystem<RenderSystem>();
  ASSERT_TRUE(rs.attachGL());
  InputSystem::Options io;
  auto& input = world.addSystem<InputSystem>(std::move(io));
  const float before = w->maxPixelRatio();
  w->setMaxPixelRatio(0.5f);
  w->sync(world);
  EXPECT_EQ(rs.screenSize().x, kScreen / 2);
  EXPECT_EQ(rs.screenSize().y, kScreen / 2);
  ASSERT_NE(rs.screenFramebuffer(), 0u);

  // Red in the picture's bottom-left quarter (8 x 8 of its 32 x 32): after the swap it covers the
  // window's bottom-left 16 x 16, with hard edges.
  gl::BindFramebuffer(GL_FRAMEBUFFER, rs.screenFramebuffer());
  gl::Viewport(0, 0, kScreen / 2, kScreen / 2);
  gl::ClearColor(0, 0, 1, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT);
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(0, 0, 8, 8);
  gl::ClearColor(1, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT);
  gl::Disable(GL_SCISSOR_TEST);
  w->present();
  auto read = [](int x, int y) {
    uint8_t p[4] = {};
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(read(0, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(read(15, 15), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(read(16, 16), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(read(63, 63), (std::array<int, 3>{0, 0, 255}));

  // A click at window point (40, 8) (y from the top) is at picture pixel (20, 32 - 4).
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(w->sdl());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 40;
  e.button.y = 8;
  SDL_PushEvent(&e);
  world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 20);
  EXPECT_FLOAT_EQ(input.pointerPosition().y, 28);

  w->setMaxPixelRatio(before);
  w->sync(world);
  EXPECT_EQ(rs.screenFramebuffer(), 0u);
  EXPECT_EQ(rs.screenSize().x, kScreen);
  rs.detachGL();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
}  // namespace spire::testing
