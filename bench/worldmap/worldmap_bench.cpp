// The world map's frame at 540 x 960, for a fresh map (one tower, the figure walking to it) and a
// late one (four towers joined by lines, three of them collapsing with dust, rubble and people,
// the figure walking). Goals: a frame's CPU time within 1 ms and no more than 30 draw calls.
//   BM_WorldMapFrame/N/0: the game's CPU work of a frame: every component's step and the
//     renderer building every camera's draw lists (the null renderer, which culls as GL does),
//     without the GL driver; on the offscreen context that driver is Mesa's llvmpipe, which
//     rasterizes on the CPU and would count the GPU's work as the game's.
//   BM_WorldMapFrame/N/1: the same frame drawn on the offscreen context, up to the swap (which
//     waits for the picture): the draw calls, and the whole time with llvmpipe's rasterizing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/completed_locations.h"
#include "core/save_game_manager.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/storage/settings_store.h"
#include "scenes/scene_list.h"
#include "worldmap/location_registry.h"

namespace spire {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// (completed locations: 0 a fresh map, 3 all but the last; 1: drawn with GL)
void BM_WorldMapFrame(benchmark::State& state) {
  const bool drawn = state.range(1) != 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto dir = std::filesystem::temp_directory_path() / ("spire_bench_worldmap_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  saveGameManager::useStore(std::make_shared<SettingsStore>(dir));
  auto scenes = std::make_shared<SceneRegistry>();
  registerGameScenes(*scenes);
  {
    World world(scenes);
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    wo.vsync = false;
    std::unique_ptr<Window> window;
    if (drawn) {
      window = Window::create(wo);
      if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
      }
      window->attach(world);
    }
    auto& rs = world.getOrAddSystem<RenderSystem>();
    rs.nullRendererCulls = true;
    rs.setScreenSize({kWidth, kHeight});
    completedLocations& done = completedLocations::of(world);
    done.reload();
    const char* won[] = {"field0-0", "tower0", "tower1"};
    for (int i = 0; i < state.range(0) && i < 3; ++i) done.markCompleted(won[i]);
    world.loadSceneNow("worldMap");
    // Past the first frames' uploads and shader builds; the collapses and the walk still run.
    for (int i = 0; i < 30; ++i) {
      world.frame(1.0f / 60);
      if (window) window->swap();
    }
    double cpuMs = 0;
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      world.frame(1.0f / 60);
      if (window) window->swap();
      cpuMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["frameMs"] = cpuMs / double(state.iterations());
    if (drawn) state.counters["drawCalls"] = rs.stats().drawCalls;
    if (drawn) rs.detachGL();
  }
  saveGameManager::useStore(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldMapFrame)->Args({0, 0})->Args({3, 0})->Args({0, 1})->Args({3, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
