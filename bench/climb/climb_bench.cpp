// tower0 played by the climbing bot for 10,000 frames of 1/60 s, headless (no GL, the null
// renderer): the whole simulation of a frame (logic, physics, streaming, the audio manager),
// timed one frame at a time.
//   BM_TowerClimb   median_ms and p999_ms per frame; rss1k_MB, rssEnd_MB after 1,000 frames and
//                   at the end (10,000), and their growth in percent; heap1k_MB, heapEnd_MB: bytes the program
//                   holds from malloc at the same two points (live data, without what the
//                   allocator keeps; 0 under ASan, whose allocator this does not see), so growth
//                   in RSS can be told from allocator retention;
//                   climbed: units the bot gained
//   BM_TowerStream  the player carried straight up at 6 units a second (its body off) for 20,000
//                   frames, about five floors planned, streamed and left behind: the same
//                   figures after 2,000 frames and at the end, and the floors reached. The bot
//                   stays in the first floor; this is what shows memory that grows per floor.
// Under the asan preset, SPIRE_BENCH_FRAMES=2000 gives a shorter run (of both).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "generation/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_bot.h"
#include "support/headless_world.h"

namespace {

using namespace spire;
using Clock = std::chrono::steady_clock;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMegabytes() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

int frameCount() {
  const char* f = std::getenv("SPIRE_BENCH_FRAMES");
  return f ? std::max(1000, std::atoi(f)) : 10000;
}

void loadTower(World& world) {
  loadHeadlessTower(world, 1);
}

std::shared_ptr<SceneRegistry> gameScenes() {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  return registry;
}

// The run's time is its frames' time; the frame figures go beside it (sorts `ms`).
void reportFrames(benchmark::State& state, std::vector<double>& ms) {
  double total = 0;
  for (double m : ms) total += m;
  state.SetIterationTime(total / 1000.0);
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p999_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.999))];
  state.counters["max_ms"] = ms.back();
}

void BM_TowerClimb(benchmark::State& state) {
  const int frames = frameCount();
  for (auto _ : state) {
    LogCapture quiet;  // keeps the run's log lines off the report
    World world(gameScenes());
    loadTower(world);
    ControlPort port(world);  // the bot's presses go in as keys, as in a control session
    climbBot bot(1);

    std::vector<double> ms;
    ms.reserve(size_t(frames));
    double rss1k = 0, heap1k = 0, startY = 0, bestY = -1e30;
    for (int i = 0; i < frames; ++i) {
      if (auto v = viewPlayer(world)) {
        for (const std::string& c : bot.decide(*v)) port.handle(c);
        if (i == 0) startY = v->y;
        bestY = std::max(bestY, double(v->y));
      }
      auto t0 = Clock::now();
      world.frame(ControlPort::kFrameStep);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (i + 1 == 1000) {
        rss1k = residentMegabytes();
        heap1k = heapMegabytes();
      }
    }
    double rssEnd = residentMegabytes();
    double heapEnd = heapMegabytes();
    reportFrames(state, ms);
    state.counters["rss1k_MB"] = rss1k;
    state.counters["rssEnd_MB"] = rssEnd;
    state.counters["rss_growth_pct"] = rss1k > 0 ? (rssEnd - rss1k) / rss1k * 100 : 0;
    state.counters["heap1k_MB"] = heap1k;
    state.counters["heapEnd_MB"] = heapEnd;
    state.counters["climbed"] = bestY - startY;
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_TowerClimb)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TowerStream(benchmark::State& state) {
  const int frames = 2 * frameCount();
  const int early = frames / 10;
  for (auto _ : state) {
    LogCapture quiet;
    World world(gameScenes());
    loadTower(world);
    std::vector<double> ms;
    ms.reserve(size_t(frames));
    double rssEarly = 0, heapEarly = 0;
    Vec3 start{};
    for (int i = 0; i < frames; ++i) {
      if (SceneObject* p = world.findWithTag("Player")) {
        if (i == 0) {
          start = p->transform().position();
          if (auto* body = p->getComponent<Rigidbody2D>()) body->setSimulated(false);
        }
        p->transform().setPosition(start + Vec3{0, 0.1f * float(i), 0});
      }
      auto t0 = Clock::now();
      world.frame(ControlPort::kFrameStep);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (i + 1 == early) {
        rssEarly = residentMegabytes();
        heapEarly = heapMegabytes();
      }
    }
    double rssEnd = residentMegabytes();
    reportFrames(state, ms);
    state.counters["rssEarly_MB"] = rssEarly;
    state.counters["rssEnd_MB"] = rssEnd;
    state.counters["rss_growth_pct"] = rssEarly > 0 ? (rssEnd - rssEarly) / rssEarly * 100 : 0;
    state.counters["heapEarly_MB"] = heapEarly;
    state.counters["heapEnd_MB"] = heapMegabytes();
    auto* gen = world.findObjectOfType<levelGenerator>(true);
    state.counters["floors"] = gen ? gen->currentFloorIndex : 0;
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_TowerStream)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
