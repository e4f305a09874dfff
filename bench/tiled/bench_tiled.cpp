// Reading (and importing, where the engine has physics) a 200 x 200 map with four tile layers on
// the tower tileset, beside Tiled's own tmxrasterizer loading and drawing the same file, and
// beside Python reading it with its standard library (bench/tiled/tiled_peer.py), in base64 +
// zlib and in CSV.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tiled/base64.h"
#include "platform/tiled/tmx.h"
#ifdef SPIRE_BENCH_IMPORT
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tiled/importer.h"
#endif

namespace fs = std::filesystem;

namespace {

enum Encoding { kZlib = 0, kCsv = 1 };

// Written once per run next to a copy of the tileset: base64 + zlib as Tiled saves by default,
// or CSV, Tiled's other common choice.
const std::string& benchMap(Encoding encoding = kZlib) {
  static std::string paths[2];
  std::string& path = paths[encoding];
  if (!path.empty()) return path;
  fs::path dir = fs::temp_directory_path() / "spire-bench-tiled";
  fs::create_directories(dir);
  fs::path src = fs::path(SPIRE_ASSET_DIR) / "tilesets";
  for (const char* f : {"tower.tsx", "tower.png"})
    fs::copy_file(src / f, dir / f, fs::copy_options::overwrite_existing);
  const int n = 200;
  const fs::path file = dir / (encoding == kCsv ? "big-csv.tmx" : "big.tmx");
  std::ofstream out(file);
  out << "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"" << n << "\" height=\"" << n
      << "\" tilewidth=\"16\" tileheight=\"16\">\n <tileset firstgid=\"1\" source=\"tower.tsx\"/>\n";
  for (int layer = 0; layer < 4; ++layer) {
    std::string raw, csv;
    for (int y = 0; y < n; ++y) {
      csv += "\n";
      for (int x = 0; x < n; ++x) {
        // Walls on a lattice, background elsewhere: collision shapes as a real level has them.
        bool wall = (x % 20 == layer) || (y % 20 == 0);
        uint32_t gid = wall ? uint32_t(1 + (x + y) % 3) : uint32_t(7 + layer % 3);
        for (int b = 0; b < 4; ++b) raw.push_back(char((gid >> (8 * b)) & 0xFF));
        csv += std::to_string(gid);
        if (x + 1 < n || y + 1 < n) csv += ",";
      }
    }
    out << " <layer id=\"" << layer + 1 << "\" name=\"layer" << layer << "\" width=\"" << n << "\" height=\"" << n << "\">\n";
    if (encoding == kCsv) {
      out << "  <data encoding=\"csv\">" << csv << "\n</data>\n </layer>\n";
      continue;
    }
    uLongf cap = compressBound(uLong(raw.size()));
    std::string z(cap, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &cap, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6);
    z.resize(cap);
    out << "  <data encoding=\"base64\" compression=\"zlib\">" << spire::tiled::encodeBase64(z) << "</data>\n </layer>\n";
  }
  out << "</map>\n";
  path = file.string();
  return path;
}

void BM_ReadMap200x200x4(benchmark::State& state) {
  const std::string& path = benchMap();
  for (auto _ : state) {
    auto r = spire::tiled::loadMap(path);
    if (!r) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ReadMap200x200x4)->Unit(benchmark::kMillisecond);

// The fair peer: Python reading the same file in its own process with xml.etree, base64 and zlib
// or the CSV text (the layers' cells into arrays; bench/tiled/tiled_peer.py), best of three runs
// of 100 reads. Ours is timed in the same run as the best batch of 50 reads; ratio = ours /
// Python's (the goal: 0.9 or less for both encodings).
double pythonReadMs(const std::string& path) {
  const std::string cmd = std::string("python3 '") + SPIRE_TILED_PEER + "' '" + path + "' 100 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return 0;
  char buf[64] = {};
  const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
  pclose(p);
  return got ? std::atof(buf) : 0;
}

// Arg 0: base64 + zlib; 1: CSV.
void BM_ReadMapAgainstPython(benchmark::State& state) {
  const Encoding encoding = state.range(0) == 1 ? kCsv : kZlib;
  state.SetLabel(encoding == kCsv ? "csv" : "base64+zlib");
  const std::string& path = benchMap(encoding);
  const double python = pythonReadMs(path);
  if (python <= 0) {
    state.SkipWithError("python3 is not available");
    return;
  }
  // Best batch of 50 reads against Python's best repeat, so that a busy machine skews neither.
  double best = 1e30, batch = 0;
  int inBatch = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto r = spire::tiled::loadMap(path);
    batch += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!r) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    benchmark::DoNotOptimize(r);
    if (++inBatch == 50) {
      best = std::min(best, batch / 50);
      batch = 0;
      inBatch = 0;
    }
  }
  if (best > 1e29) best = inBatch > 0 ? batch / inBatch : 0;
  state.counters["ours_ms"] = best;
  state.counters["python_ms"] = python;
  state.counters["ratio"] = best / python;
}
BENCHMARK(BM_ReadMapAgainstPython)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

#ifdef SPIRE_BENCH_IMPORT
void BM_ReadAndImportMap200x200x4(benchmark::State& state) {
  const std::string& path = benchMap();
  for (auto _ : state) {
    spire::World world;
    world.createScene("bench");
    auto r = spire::tiled::loadMap(path);
    if (!r) { state.SkipWithError(r.error.c_str()); break; }
    spire::tiled::importMap(world, *r.map);
  }
}
BENCHMARK(BM_ReadAndImportMap200x200x4)->Unit(benchmark::kMillisecond);
#endif

// Tiled's renderer loads, draws and writes a PNG, so its time includes drawing 160 000 tiles.
void BM_TmxRasterizer(benchmark::State& state) {
  if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0) {
    state.SkipWithError("tmxrasterizer not installed");
    return;
  }
  const std::string& path = benchMap();
  std::string out = (fs::path(path).parent_path() / "big.png").string();
  std::string cmd = "QT_QPA_PLATFORM=offscreen tmxrasterizer --scale 0.25 '" + path + "' '" + out + "' >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("tmxrasterizer failed");
  }
}
BENCHMARK(BM_TmxRasterizer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
