// Frame cost of a screen full of sprites sharing one texture (plus the demo's trail, text,
// particles and post effect) on the offscreen GL context. Reports draw calls per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_effect.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/window.h"

namespace spire {
namespace {

// Builds one scene from the two arguments, then times whole frames: each iteration runs a world
// frame and the buffer swap, so simulation and presentation both count along with the drawing.
void BM_SpritesSharingATexture(benchmark::State& state) {
  // The last argument 0 keeps a video driver already set in the environment; offscreen is only the
  // default.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions wo;
  wo.hidden = true;
  // With vsync on, the timed swap could wait for the display, and the result would show the
  // refresh rate rather than the frame's cost.
  wo.vsync = false;
  auto window = Window::create(wo);
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  World world;
  window->attach(world);
  auto& rs = *world.system<RenderSystem>();
  SceneObject& cam = world.createObject("cam");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<Camera>();
  camera.orthographicSize = 5;
  if (state.range(1)) camera.addPostEffect<PostEffect>("Hidden/Custom/Grayscale");
  auto tex = Texture::solid({1, 0.6f, 0.2f, 1}, 16, 16);
  // The fixed seed gives both argument sets the same 2000 sprites, so their times differ by the
  // extras alone.
  Random rng(3);
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = world.createObject("s");
    o.transform().setPosition({rng.rangeFloat(-2.8f, 2.8f), rng.rangeFloat(-5, 5), 0});
    o.transform().setEulerAngles({0, 0, rng.rangeFloat(0, 360)});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::fromTexture(tex, 64);
    sr.color = {rng.value(), rng.value(), rng.value(), 1};
  }
  if (state.range(1)) {
    world.createObject("trail").addComponent<TrailRenderer>();
    world.createObject("fx").addComponent<ParticleSystem>();
    auto& t = world.createObject("text").addComponent<Text>();
    t.text = "2000 sprites";
  }
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);  // upload and compile outside the timing
  int calls = 0;
  for (auto _ : state) {
    world.frame(1.0f / 60);
    window->swap();
    // Overwritten every iteration, so the counter reports the last frame's draw calls, not a sum
    // or mean.
    calls = rs.stats().drawCalls;
  }
  state.counters["drawCalls"] = calls;
  state.counters["vertices"] = rs.stats().vertices;
  // Runs while the window still exists; the world, declared after it, is destroyed first.
  rs.detachGL();
}
// (sprite count, with the demo's extras)
BENCHMARK(BM_SpritesSharingATexture)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
