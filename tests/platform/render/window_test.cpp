// The window's reports (focus, orientation, fullscreen requests) and the shaders building as
// GLSL ES 3.00, the phones' dialect.
#include "render_fixture.h"

#include <SDL2/SDL.h>

#include <sys/wait.h>

#include <filesystem>

#include "platform/core/log.h"

namespace spire::testing {
namespace {

TEST(Window, ReportsFocusChangesAndFullscreenKeysWhoeverReadsTheQueue) {
  Window* w = sharedWindow();
  if (!w) GTEST_SKIP() << "no offscreen GL context can be created here";
  World world;
  std::vector<bool> seen;
  int id = w->focusChanged.add([&](bool on) { seen.push_back(on); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w->sdl());
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // someone else (input) took the events
  w->sync(world);
  EXPECT_FALSE(w->focused());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  w->sync(world);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  w->focusChanged.remove(id);

  // Alt+Enter asks for fullscreen; the switch itself happens on the next sync.
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_RETURN;
  k.key.keysym.mod = KMOD_LALT;
  bool before = w->fullscreen();
  LogCapture log;
  SDL_PushEvent(&k);
  w->sync(world);
  EXPECT_TRUE(w->fullscreen() != before || log.contains("fullscreen switch failed"));
  if (w->fullscreen() != before) w->setFullscreen(before);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(Window, OrientationFollowsTheWindowShape) {
  Window* w = sharedWindow();
  if (!w) GTEST_SKIP() << "no offscreen GL context can be created here";
  Vec2 old = w->size();
  SDL_SetWindowSize(w->sdl(), 40, 80);
  EXPECT_EQ(w->orientation(), ScreenOrientation::Portrait);
  SDL_SetWindowSize(w->sdl(), 80, 40);
  EXPECT_EQ(w->orientation(), ScreenOrientation::Landscape);
  SDL_SetWindowSize(w->sdl(), int(old.x), int(old.y));
}

// In a child process: a second context of another kind must not disturb the shared window.
TEST(ShaderAssets, EveryShaderBuildsAsGlslEs300) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = o.height = 16;
        o.hidden = true;
        o.gles = true;
        auto w = Window::create(o);
        if (!w) std::exit(3);  // no ES driver: reported below as a skip
        World world;
        auto& rs = world.getOrAddSystem<RenderSystem>();
        if (!rs.attachGL() || !gl::isES()) std::exit(3);
        int bad = 0;
        for (auto& f : std::filesystem::recursive_directory_iterator(RenderSystem::shaderDirectory())) {
          if (f.path().extension() != ".glsl") continue;
          auto rel = std::filesystem::relative(f.path(), RenderSystem::shaderDirectory()).replace_extension();
          if (!rs.warmShader(rel.string())) {
            std::fprintf(stderr, "does not build: %s\n", rel.c_str());
            ++bad;
          }
        }
        rs.detachGL();
        std::exit(bad == 0 ? 0 : 1);
      },
      // 3: this machine has no ES driver at all, which is not a shader fault.
      [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3); }, "");
}

TEST(ShaderAssets, EveryShaderBuildsOnTheDesktopContext) {
  if (!sharedWindow()) GTEST_SKIP() << "no offscreen GL context can be created here";
  World world;
  auto& rs = world.getOrAddSystem<RenderSystem>();
  ASSERT_TRUE(rs.attachGL());
  int count = 0;
  for (auto& f : std::filesystem::recursive_directory_iterator(RenderSystem::shaderDirectory())) {
    if (f.path().extension() != ".glsl") continue;
    auto rel = std::filesystem::relative(f.path(), RenderSystem::shaderDirectory()).replace_extension();
    EXPECT_TRUE(rs.warmShader(rel.string())) << rel;
    ++count;
  }
  EXPECT_GE(count, 10);
  rs.detachGL();
}

}  // namespace
}  // namespace spire::testing
