// Cost of the frame loop's component calls: 1,000 objects with three components each.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace spire {
namespace {

class spinner : public Behaviour<spinner> {
 public:
  float angle = 0, speed = 1;
  void update(float dt) override { angle += speed * dt; }
  void lateUpdate(float dt) override { angle *= 0.999f; }
  void fixedUpdate(float dt) override { speed += dt * 0.001f; }
};

void BM_FrameLoop(benchmark::State& state) {
  World w;
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = w.createObject("o");
    for (int k = 0; k < 3; ++k) o.addComponent<spinner>();
  }
  w.frame(0.02f);  // starts
  uint64_t fixedBefore = w.time().fixedStepCount;
  int64_t frames = 0;
  for (auto _ : state) {
    w.frame(0.02f);  // one fixed step per frame: three calls per component
    ++frames;
  }
  uint64_t steps = w.time().fixedStepCount - fixedBefore;
  double calls = double(frames) * 3000.0 * 2.0 + double(steps) * 3000.0;
  state.counters["calls_per_frame"] = calls / double(frames);
  state.counters["ns_per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
