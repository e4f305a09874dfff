// Screen effects and the maze: the CPU side of the six-effect post stack per frame (what each
// renderer does before its pass is drawn), and building a 201 x 201 maze with and without its
// block objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "effects/br2x.h"
#include "effects/desaturate_edges.h"
#include "effects/grayscale.h"
#include "effects/paper_effect.h"
#include "effects/paper_effect_lite.h"
#include "effects/technicolor.h"
#include "generation/maze_generator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace spire {
namespace {

void BM_PostStackPrepare(benchmark::State& state) {
  World world;
  SceneObject& o = world.createObject("camera");
  Camera& cam = o.addComponent<Camera>();
  std::vector<std::shared_ptr<PostEffect>> stack = {
      std::make_shared<paperEffectRenderer>(), std::make_shared<paperEffectLiteRenderer>(),
      std::make_shared<TechnicolorRenderer>(), std::make_shared<desaturateRenderer>(),
      std::make_shared<GrayscaleRenderer>(),   std::make_shared<BR2xRenderer>()};
  // A profile on each, as scenes use them.
  auto paperProfile = std::make_shared<paperEffect>();
  paperProfile->Opacity = PostParameter<float>::overriding(0.3f);
  static_cast<paperEffectRenderer&>(*stack[0]).profiles = {paperProfile};
  for (auto _ : state)
    for (auto& e : stack) benchmark::DoNotOptimize(e->prepare(cam, world));
}
BENCHMARK(BM_PostStackPrepare)->Unit(benchmark::kMicrosecond);

void BM_CarveMaze201(benchmark::State& state) {
  Random r(7);
  for (auto _ : state) {
    MazeCarver c(201, 201);
    benchmark::DoNotOptimize(c.CreateMaze(r).size());
  }
}
BENCHMARK(BM_CarveMaze201)->Unit(benchmark::kMillisecond);

void BM_MazeWithBlocks201(benchmark::State& state) {
  // One world for every run: each MakeBlocks replaces the blocks of the run before, so the time
  // is building one maze's blocks plus freeing the last one's.
  World world;
  Scene& scene = world.createScene("maze");
  auto& m = world.createObjectIn(scene, "maze").addComponent<MazeGenerator>();
  m.width = m.height = 201;
  m.seed = 7;
  LogCapture quiet;  // the maze's text picture is 40 KB a run
  for (auto _ : state) m.MakeBlocks();
  state.counters["blocks"] = double(m.object().childCount());
}
BENCHMARK(BM_MazeWithBlocks201)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
