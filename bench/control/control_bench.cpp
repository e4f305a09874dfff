// What the control port costs a tool that drives tower0 a frame at a time, headless with the null
// renderer as `spire --headless --control` runs it:
//   BM_StateAnswer     one `state` answer (built from every registered block, then written)
//   BM_StepOneFrame    one `step 1`: a frame of the game and its state answer
//   BM_ParseCommand    reading one command line (the parser alone)
//   BM_ObjectsAnswer   `objects 1`: the tile copies whose id starts with 1, with their screen points
#include <benchmark/benchmark.h>

#include <memory>

#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "scenes/control_command.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"

namespace {

using namespace spire;

struct Session {
  Session() {
    registerGameScenes(*registry);
    auto& rs = world.addSystem<RenderSystem>();
    rs.nullRendererCulls = false;  // as a headless control session runs it
    loadHeadlessTower(world, 7);
    port = std::make_unique<ControlPort>(world);
    port->handle("step 120");
  }
  LogCapture quiet;
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  World world{registry};
  std::unique_ptr<ControlPort> port;
};

void BM_StateAnswer(benchmark::State& state) {
  Session s;
  for (auto _ : state) benchmark::DoNotOptimize(s.port->handle("state"));
}
BENCHMARK(BM_StateAnswer)->Unit(benchmark::kMicrosecond);

void BM_StepOneFrame(benchmark::State& state) {
  Session s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.port->handle("step 1"));
    s.quiet.clear();
  }
}
BENCHMARK(BM_StepOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_ParseCommand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parseControlCommand("drag 10 20 300 400 30"));
}
BENCHMARK(BM_ParseCommand);

void BM_ObjectsAnswer(benchmark::State& state) {
  Session s;
  for (auto _ : state) benchmark::DoNotOptimize(s.port->handle("objects 1"));
}
BENCHMARK(BM_ObjectsAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
