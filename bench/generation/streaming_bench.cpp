// The tower level's streaming on the shipped tile sets, headless, physics included.
//   build/release/bench/generation/bench_generation --benchmark_filter='Stream|TileCopy|Climb'
//       --benchmark_counters_tabular=true
// StreamingStep: the camera rises at the player's top speed (100 units/s) through 20 floors; one
//   step is the generator's streaming step, the walls' step and the physics step, so the floors
//   planned on the way are in it. Reports the median and worst step in microseconds of CPU time.
// TileCopy: making one tile copy with its composite collider, placing it and letting the physics
//   world take it (then destroying it again, outside the timing).
// ClimbMemory: a 100-floor climb; resident memory after floor 1 and floor 100 and the most live
//   copies seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "generation/level_generator.h"
#include "generation/surrounding_walls.h"
#include "generation/tile_openings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"

namespace spire {
namespace {

struct Level {
  LogCapture quiet;
  World world;
  SceneObject* cam = nullptr;
  levelGenerator* gen = nullptr;
  surroundingWalls* walls = nullptr;
  PhysicsWorld2D* physics = nullptr;

  Level() {
    world.createScene("tower");
    cam = &world.createObject("camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto& rules = cam->addComponent<gameManager>();
    rules.temporarySkip = true;
    rules.topHeight = 1e9f;
    SceneObject& holder = world.createObject("templates");
    holder.setActive(false);
    auto import = [&](const char* name) {
      tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/" + name + ".tmx");
      return r ? Ref<SceneObject>(tiled::importMap(world, *r.map, &holder, tileSetImportOptions())) : Ref<SceneObject>();
    };
    SceneObject& obj = world.createObject("generator");
    gen = &obj.addComponent<levelGenerator>();
    gen->baseTiles = {import("base")};
    gen->mapTiles = {import("stone"), import("garden")};
    gen->roomTiles = import("rooms");
    gen->seed = 7;
    walls = &obj.addComponent<surroundingWalls>();
    SceneObject& wall = world.createObject("wall", &holder);
    wall.transform().setLocalScale({8, 8, 1});
    world.createObject("back", &wall).addComponent<BoxCollider2D>();
    walls->wallTemplate = Ref<SceneObject>(wall);
    gen->surrounding = Ref<surroundingWalls>(walls);
    cam->transform().setPosition({12.8f, -12.8f, -10});
    world.frame(1.0f / 60);
    physics = &world.getOrAddSystem<PhysicsWorld2D>();
    physics->step(0.02f);  // the set-up's copies enter the physics world: part of the set-up
  }
  // One physics step's worth of the level, the camera rising by `rise`.
  void step(float rise) {
    Vec3 p = cam->transform().position();
    cam->transform().setPosition({p.x, p.y + rise, p.z});
    gen->streamStep();
    walls->fixedUpdate(0.02f);
    physics->step(0.02f);
  }
  float floorHeight() const { return gen->tileSize.y * static_cast<float>(gen->tileCount.y); }
};

// CPU time of this thread in microseconds: a busy machine preempting the benchmark does not
// count against a step.
double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double residentMiB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    std::getline(in, key);
  }
  return 0;
}

void StreamingStep(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    Level lv;
    const float rise = 100.0f * 0.02f;
    const int steps = static_cast<int>(20 * lv.floorHeight() / rise);
    us.clear();
    us.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
      const double t0 = threadMicros();
      lv.step(rise);
      us.push_back(threadMicros() - t0);
    }
    state.counters["floors"] = lv.gen->currentFloorIndex;
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["worst_us"] = us.back();
}
BENCHMARK(StreamingStep)->Unit(benchmark::kMillisecond)->Iterations(1);

void TileCopy(benchmark::State& state) {
  Level lv;
  SceneObject* parent = lv.gen->mapParent.get();
  // A template with the most collision: the one whose composite has the most paths.
  SceneObject* tmpl = nullptr;
  int most = -1;
  for (const auto& t : levelGenerator::allTiles[1]) {
    SceneObject* o = t.obj.get();
    if (!o) continue;
    SceneObject& probe = lv.world.instantiate(*o, parent);
    if (auto* c = probe.getComponentInChildren<CompositeCollider2D>()) {
      c->regenerateGeometry();
      if (c->pathCount() > most) most = c->pathCount(), tmpl = o;
    }
    lv.world.destroyImmediate(probe);
  }
  if (!tmpl) {
    state.SkipWithError("no template with a collider");
    return;
  }
  float x = 0;
  for (auto _ : state) {
    SceneObject& copy = lv.world.instantiate(*tmpl, parent);
    copy.transform().setLocalScale({8, 8, 1});
    for (CompositeCollider2D* c : copy.getComponentsInChildren<CompositeCollider2D>()) c->regenerateGeometry();
    copy.transform().setPosition({x += 25.6f, 5000, 0});
    lv.physics->syncTransforms();
    lv.physics->flush();
    state.PauseTiming();
    lv.world.destroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["paths"] = most;
}
BENCHMARK(TileCopy)->Unit(benchmark::kMicrosecond);

void ClimbMemory(benchmark::State& state) {
  for (auto _ : state) {
    Level lv;
    const float rise = 100.0f * 0.02f;
    size_t most = 0, mostChildren = 0;
    double afterFirst = 0;
    while (lv.gen->currentFloorIndex < 101) {
      lv.step(rise);
      most = std::max(most, lv.gen->currentlyVisible.size());
      if (SceneObject* root = lv.gen->mapParent.get()) mostChildren = std::max(mostChildren, root->childCount());
      if (afterFirst == 0 && lv.gen->currentFloorIndex == 2) afterFirst = residentMiB();  // floor 1 climbed
    }
    state.counters["rss_floor1_MiB"] = afterFirst;
    state.counters["rss_floor100_MiB"] = residentMiB();
    state.counters["most_visible"] = static_cast<double>(most);
    state.counters["most_copies"] = static_cast<double>(mostChildren);
  }
}
BENCHMARK(ClimbMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace spire
