// What a hundred live creatures cost a simulation frame of the streamed tower ("tower0", seed 1,
// headless, 1/60 s frames): walkers, rollers and hopping humans stood on the tower's floors near
// the start. The same world runs blocks of frames with the creatures live and blocks with them
// switched off, so the tower's own work (streaming, the player, the physics) cancels out.
//   added_ms                 the frame time the creatures add (live minus off, per frame)
//   live_ms, off_ms          the frame times themselves
//   added_cpu_ms             added_ms in the thread's own CPU time (steadier on a busy machine)
//   allocs_per_creature_frame heap allocations the creatures add, per creature per frame
//   parked                   share of the creatures' bodies moved outside Box2D (none near them)
//   sensing_kept             share of the creatures' sensing asks answered from what they kept
//   SPIRE_BENCH_FRAMES       frames per state in all (default 6000)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "hazards/enemy_base.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "scenes/creature_parts.h"
#include "scenes/project_settings.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counted on the way in; everything still goes to malloc and free, which GCC cannot see match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace spire;
using Clock = std::chrono::steady_clock;

// The frame's own CPU time: on a shared machine a wall clock also counts the time the thread
// waited for a core, which swamps a tenth of a millisecond.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

constexpr int kCreatures = 100;
constexpr int kBlock = 100;  // frames per block, live and off taking turns

int frameCount() {
  const char* f = std::getenv("SPIRE_BENCH_FRAMES");
  return f ? std::max(2 * kBlock, std::atoi(f)) : 6000;
}

// Stands kCreatures creatures on whatever floor lies under points spread over the first cells.
std::vector<SceneObject*> standCreatures(World& world, const creatureTemplates& t) {
  std::vector<SceneObject*> out;
  SceneObject* kinds[3] = {t.walker, t.roller, t.human};
  QueryFilter ground;
  ground.layers = LayerMask::ofLayer(gameLayers::kDefault) | LayerMask::ofLayer(gameLayers::kBlocker);
  ground.triggers = QueryFilter::Triggers::Ignore;
  // Across the cells around the start, a point every 2.1 units along and 4 units down.
  for (int i = 0; int(out.size()) < kCreatures && i < 95 * 22; ++i) {
    const float x = 1 + float(i % 95) * 2.1f, y = 60 - float(i / 95) * 4;
    RaycastHit2D hit = physics2D::raycast(world, {x, y}, {0, -1}, 4, ground);
    if (!hit || hit.distance < 2.5f) continue;
    SceneObject* tmpl = kinds[out.size() % 3 == 2 && out.size() % 9 == 8 ? 2 : out.size() % 2];
    SceneObject& c = world.instantiate(*tmpl);
    c.setActive(true);
    c.transform().setPosition({hit.point.x, hit.point.y + (tmpl == t.human ? 1.3f : 0.97f), 0});
    out.push_back(&c);
  }
  return out;
}

void BM_HundredCreatures(benchmark::State& state) {
  LogCapture quiet;
  applyProjectSettings();
  for (auto _ : state) {
    auto registry = std::make_shared<SceneRegistry>();
    registerGameScenes(*registry);
    World world(registry);
    loadHeadlessTower(world, 1);
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
    SceneObject& holder = world.createObject("bench creatures");
    holder.setActive(false);
    const creatureTemplates t = addCreatureTemplates(*world.activeScene(), holder);
    std::vector<SceneObject*> creatures = standCreatures(world, t);
    if (int(creatures.size()) < kCreatures) {
      state.SkipWithError("not enough floor found for the creatures");
      return;
    }
    // The player stays out of it, so the camera and the streaming hold still and the blocks
    // compare like with like.
    if (SceneObject* player = world.findWithTag("Player")) player->setActive(false);
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);  // warm: starts, first queries, pools
    double live = 0, off = 0, liveCpu = 0, offCpu = 0;
    long liveAllocs = 0, offAllocs = 0;
    int liveFrames = 0, offFrames = 0;
    double parkedFrames = 0;
    const int frames = frameCount();
    for (int f = 0; f < frames; ++f) {
      const bool on = (f / kBlock) % 2 == 0;
      if (f % kBlock == 0)
        for (SceneObject* c : creatures) c->setActive(on);
      if (f % kBlock < 5) {  // the switch itself is not a frame's cost
        world.frame(1.0f / 60);
        continue;
      }
      if (on)
        for (SceneObject* c : creatures)
          if (auto* rb = c->getComponent<Rigidbody2D>()) parkedFrames += rb->parked() ? 1 : 0;
      const long a0 = gAllocations.load(std::memory_order_relaxed);
      const auto t0 = Clock::now();
      const double c0 = threadMs();
      world.frame(1.0f / 60);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      const double cpu = threadMs() - c0;
      const long a = gAllocations.load(std::memory_order_relaxed) - a0;
      (on ? live : off) += ms;
      (on ? liveCpu : offCpu) += cpu;
      (on ? liveAllocs : offAllocs) += a;
      ++(on ? liveFrames : offFrames);
    }
    state.SetIterationTime((live + off) / 1000.0);
    state.counters["live_ms"] = live / liveFrames;
    state.counters["off_ms"] = off / offFrames;
    state.counters["added_ms"] = live / liveFrames - off / offFrames;
    state.counters["added_cpu_ms"] = liveCpu / liveFrames - offCpu / offFrames;
    double reused = 0, gathered = 0;
    for (SceneObject* c : creatures)
      if (auto* e = c->getComponent<enemyBase>()) {
        reused += e->sensing().reused;
        gathered += e->sensing().gathered;
      }
    state.counters["parked"] = parkedFrames / (double(liveFrames) * double(creatures.size()));
    state.counters["sensing_kept"] = reused + gathered > 0 ? reused / (reused + gathered) : 0;
    state.counters["allocs_per_creature_frame"] =
        (double(liveAllocs) / liveFrames - double(offAllocs) / offFrames) / kCreatures;
  }
}
BENCHMARK(BM_HundredCreatures)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
