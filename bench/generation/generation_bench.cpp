// Floor planning and tile-set loading with the shipped tile sets.
//   build-gen/bench/generation/bench_generation --benchmark_counters_tabular=true
// GenerateMap reports the median and worst microseconds of one 8 x 16 floor over 1,000 seeds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "generation/floor_planner.h"
#include "generation/floor_sequence.h"
#include "generation/level_generator.h"
#include "generation/tile_openings.h"
#include "platform/core/world.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"
#include "generation/tile_sets.h"
#include "platform/core/log.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;

bool loadShipped(tileSetLists& lists) {
  int32_t nextId = 0;
  std::string error;
  std::vector<H::tile> base;
  std::vector<std::vector<H::tile>> maps;
  for (const char* name : {"base", "stone", "garden"}) {
    tileSetFile f;
    if (!readTileSetFile(std::string(SPIRE_ASSET_DIR) + "/tilesets/" + name + ".tmx", base.empty(), 8.0f, nextId, f,
                         error))
      return false;
    if (base.empty()) base = std::move(f.templates);
    else maps.push_back(std::move(f.templates));
  }
  assembleTileLists(lists, std::move(base), std::move(maps));
  return true;
}

void GenerateMap(benchmark::State& state) {
  LogCapture quiet;
  tileSetLists lists;
  if (!loadShipped(lists)) {
    state.SkipWithError("cannot read the shipped tile sets");
    return;
  }
  tileList tiles = lists.floorTileList(0);
  std::vector<double> us;
  us.reserve(1000);
  for (auto _ : state) {
    us.clear();
    for (int seed = 1; seed <= 1000; ++seed) {
      Random r(seed);
      floorPlanner p;
      p.setRandom(r);
      const auto t0 = std::chrono::steady_clock::now();
      auto floor = p.generateMap(p.tileCount, tiles);
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(floor);
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["worst_us"] = us.back();
  state.counters["tiles"] = static_cast<double>(tiles.size());
}
BENCHMARK(GenerateMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// Planning floor k of a climb, the floors below it planned first as the tower plans them (the
// floor lists grow by the base list every floor). Reports the microseconds of floor k alone, the
// median over seven seeds (three gave figures that wandered by half on a shared machine).
void FloorAtHeight(benchmark::State& state) {
  LogCapture quiet;
  tileSetLists shipped;
  if (!loadShipped(shipped)) {
    state.SkipWithError("cannot read the shipped tile sets");
    return;
  }
  const int k = static_cast<int>(state.range(0));
  std::vector<double> us;
  size_t listSize = 0;
  for (auto _ : state) {
    us.clear();
    for (int seed = 1; seed <= 7; ++seed) {
      tileSetLists lists = shipped;
      Random r(seed);
      floorPlanner p;
      p.setRandom(r);
      floorSequence sequence(p, lists);
      for (int i = 0; i < k; ++i) sequence.next();
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(sequence.next());
      const auto t1 = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      listSize = lists.allTiles[static_cast<size_t>(k % 2) + 1].size();
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["floor_us"] = us[us.size() / 2];
  state.counters["list"] = static_cast<double>(listSize);
}
BENCHMARK(FloorAtHeight)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the shuffle of a list of n ids costs, part by part (floor 1,000's list: 32,629 entries):
// its n - 1 draws alone, its swaps alone (draws made beforehand), and the shuffle as the planner
// makes it (Random::shuffle). Medians of 51 runs.
void ShuffleParts(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<uint32_t> ids(n), draws(n - 1);
  for (size_t i = 0; i < n; ++i) ids[i] = static_cast<uint32_t>(i % 97);
  Random r(5);
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::vector<double> drawsOnly, swapsOnly, shuffle;
  for (auto _ : state) {
    for (int run = 0; run < 51; ++run) {
      const auto t0 = std::chrono::steady_clock::now();
      Random local = r;
      for (size_t j = 0; j + 1 < n; ++j) draws[j] = local.nextU32();
      benchmark::DoNotOptimize(draws.data());
      const auto t1 = std::chrono::steady_clock::now();
      uint32_t* a = ids.data();
      size_t top = n;
      for (uint32_t d : draws) {
        const auto k = static_cast<size_t>((static_cast<uint64_t>(d) * top) >> 32);
        --top;
        std::swap(a[top], a[k]);
      }
      benchmark::DoNotOptimize(ids.data());
      const auto t2 = std::chrono::steady_clock::now();
      r.shuffle(ids.data(), n);
      benchmark::DoNotOptimize(ids.data());
      const auto t3 = std::chrono::steady_clock::now();
      using us = std::chrono::duration<double, std::micro>;
      drawsOnly.push_back(us(t1 - t0).count());
      swapsOnly.push_back(us(t2 - t1).count());
      shuffle.push_back(us(t3 - t2).count());
    }
  }
  state.counters["draws_us"] = median(drawsOnly);
  state.counters["swaps_us"] = median(swapsOnly);
  state.counters["shuffle_us"] = median(shuffle);
}
BENCHMARK(ShuffleParts)->Arg(32629)->Unit(benchmark::kMillisecond)->Iterations(1);

void LoadTileSetFiles(benchmark::State& state) {
  for (auto _ : state) {
    tileSetLists lists;
    if (!loadShipped(lists)) state.SkipWithError("cannot read the shipped tile sets");
    benchmark::DoNotOptimize(lists);
  }
}
BENCHMARK(LoadTileSetFiles)->Unit(benchmark::kMillisecond);

// The generator's own loading: every template of the imported shipped sets copied, its colliders
// regenerated and probed, and the copy destroyed.
void LoadTileSets(benchmark::State& state) {
  LogCapture quiet;
  World world;
  world.createScene("tower");
  auto import = [&](const char* name) {
    tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/" + name + ".tmx");
    return r ? Ref<SceneObject>(tiled::importMap(world, *r.map, nullptr, tileSetImportOptions())) : Ref<SceneObject>();
  };
  levelGenerator& gen = world.createObject("generator").addComponent<levelGenerator>();
  gen.baseTiles = {import("base")};
  gen.mapTiles = {import("stone"), import("garden")};
  gen.roomTiles = import("rooms");
  for (auto _ : state) {
    gen.loadTileSets();
    benchmark::DoNotOptimize(levelGenerator::allTiles);
  }
  state.counters["templates"] = static_cast<double>(levelGenerator::allTiles[0].size() +
                                                    levelGenerator::allTiles[1].size() +
                                                    levelGenerator::allTiles[2].size());
}
BENCHMARK(LoadTileSets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
