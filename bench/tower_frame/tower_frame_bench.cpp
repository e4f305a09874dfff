// What a "tower0" frame at 540 x 960 asks of the GPU on the offscreen context (Mesa llvmpipe):
// triangles and vertices that reach the rasterizer, fragments shaded as a multiple of the
// screen's pixels, draw calls and texture binds, and the frame's time beside the floor a 2D
// frame cannot go under: one full-screen textured pass of the same size, measured in the same
// run (BM_FullScreenPass runs first; the tower frames report their time as a multiple of it).
// Every iteration waits for the GPU (the queries' results), so times are whole frames.
// `--frame_png=PATH` also writes the measured tower frame (BM_TowerFrame/1) to PATH, so two
// builds' pictures can be compared pixel by pixel (tools/framediff).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gpu_work_query.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "scenes/scene_list.h"

namespace spire {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kPixels = double(kWidth) * kHeight;
double gPassMs = 0;  // the full-screen pass of this run
std::string gFramePng;  // --frame_png

std::unique_ptr<Window> openWindow(World& world) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions wo;
  wo.width = kWidth;
  wo.height = kHeight;
  wo.hidden = true;
  wo.vsync = false;
  auto window = Window::create(wo);
  if (window) window->attach(world);
  return window;
}

// Runs the timed frames and reports the counts of the last one.
void measure(benchmark::State& state, World& world, Window& window, RenderSystem& rs) {
  GpuWorkQuery query;
  GpuWork work;
  double ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool counting = query.begin();
    world.frame(1.0f / 60);
    window.swap();
    work = counting ? query.end() : GpuWork{};
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  if (!work.valid) state.SkipWithError("no GL primitive / sample queries on this context");
  const RenderStats& s = rs.stats();
  state.counters["frameMs"] = ms / double(state.iterations());
  state.counters["triangles"] = double(work.primitives);
  state.counters["vertices"] = double(work.primitives) * 3;    // as the rasterizer receives them
  state.counters["batchVertices"] = s.vertices;                // the renderer's own count (4 a quad)
  state.counters["fragmentsPerPixel"] = double(work.samples) / kPixels;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["textureBinds"] = s.textureBinds;
  if (gPassMs > 0) state.counters["xFullScreenPass"] = ms / double(state.iterations()) / gPassMs;
}

// One camera and one sprite that exactly fills the screen with a noisy texture of screen size:
// the clear, one textured pass and the swap, nothing else.
void BM_FullScreenPass(benchmark::State& state) {
  World world;
  auto window = openWindow(world);
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  auto& rs = *world.system<RenderSystem>();
  SceneObject& cam = world.createObject("cam");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().orthographicSize = kHeight / 200.0f;  // 100 pixels a unit
  std::vector<uint8_t> rgba(size_t(kPixels) * 4);
  uint32_t x = 12345;
  for (auto& b : rgba) {
    x = x * 1664525u + 1013904223u;  // noise, so the sampler really fetches
    b = uint8_t(x >> 24);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  auto& sr = world.createObject("screen").addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(Texture::fromPixels(kWidth, kHeight, std::move(rgba)), 100);
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);  // upload and compile outside the timing
  measure(state, world, *window, rs);
  gPassMs = state.counters["frameMs"];
  rs.detachGL();
}
BENCHMARK(BM_FullScreenPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

std::shared_ptr<const SceneRegistry> gameScenes() {
  auto r = std::make_shared<SceneRegistry>();
  registerGameScenes(*r);
  return r;
}

// A tower0 frame with a stand-in player climbing through the middle of the tower.
// (1: everything; 0: the side walls' tiled faces hidden, to show what they cost)
void BM_TowerFrame(benchmark::State& state) {
  World world(gameScenes());
  auto window = openWindow(world);
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  auto& rs = world.getOrAddSystem<RenderSystem>();
  rs.setScreenSize({kWidth, kHeight});
  world.random().reseed(3);
  world.loadSceneNow("tower0");
  SceneObject& p = world.createObject("climber");
  p.setTag("Player");
  p.transform().setPosition(Camera::main(world)->transform().position() + Vec3{60, 0, 10});
  for (int i = 0; i < 240; ++i) {
    p.transform().translate({0, 0.25f, 0});
    world.frame(1.0f / 60);
  }
  if (state.range(0) == 0)
    for (SpriteRenderer* r : world.findObjectsOfType<SpriteRenderer>())
      if (r->object().name().rfind("face", 0) == 0) r->setEnabled(false);
  world.frame(1.0f / 60);
  measure(state, world, *window, rs);
  if (state.range(0) == 1 && !gFramePng.empty()) {
    world.frame(1.0f / 60);  // one more frame, read before the swap
    if (!captureScreenshot(world, gFramePng)) state.SkipWithError("the frame's PNG was not written");
  }
  rs.detachGL();
}
BENCHMARK(BM_TowerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace spire

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frame_png=", 12) == 0) spire::gFramePng = argv[i] + 12;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
