// Reading (and importing, where the engine has physics) a 200 x 200 map with four tile layers on
// the tower tileset, beside Tiled's own tmxrasterizer loading and drawing the same file, and
// beside Python reading it with its standard library.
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

// Written once per run next to a copy of the tileset, zlib-compressed as Tiled saves by default.
const std::string& benchMap() {
  static const std::string path = [] {
    fs::path dir = fs::temp_directory_path() / "spire-bench-tiled";
    fs::create_directories(dir);
    fs::path src = fs::path(SPIRE_ASSET_DIR) / "tilesets";
    for (const char* f : {"tower.tsx", "tower.png"})
      fs::copy_file(src / f, dir / f, fs::copy_options::overwrite_existing);
    const int n = 200;
    std::ofstream out(dir / "big.tmx");
    out << "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"" << n << "\" height=\"" << n
        << "\" tilewidth=\"16\" tileheight=\"16\">\n <tileset firstgid=\"1\" source=\"tower.tsx\"/>\n";
    for (int layer = 0; layer < 4; ++layer) {
      std::string raw;
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          // Walls on a lattice, background elsewhere: collision shapes as a real level has them.
          bool wall = (x % 20 == layer) || (y % 20 == 0);
          uint32_t gid = wall ? uint32_t(1 + (x + y) % 3) : uint32_t(7 + layer % 3);
          for (int b = 0; b < 4; ++b) raw.push_back(char((gid >> (8 * b)) & 0xFF));
        }
      uLongf cap = compressBound(uLong(raw.size()));
      std::string z(cap, '\0');
      compress2(reinterpret_cast<Bytef*>(z.data()), &cap, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6);
      z.resize(cap);
      out << " <layer id=\"" << layer + 1 << "\" name=\"layer" << layer << "\" width=\"" << n << "\" height=\"" << n
          << "\">\n  <data encoding=\"base64\" compression=\"zlib\">" << spire::tiled::encodeBase64(z) << "</data>\n </layer>\n";
    }
    out << "</map>\n";
    return (dir / "big.tmx").string();
  }();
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
// (the layers' cells into arrays), best of three runs of 200 reads. Ours is timed in the same
// run as the best batch of 50 reads; ratio = ours / Python's.
double pythonReadMs(const std::string& path) {
  const fs::path script = fs::temp_directory_path() / "spire-bench-tiled" / "peer.py";
  std::ofstream(script) << "import sys, timeit, array, base64, zlib, xml.etree.ElementTree as ET\n"
                           "def load(p=sys.argv[1]):\n"
                           "    out = []\n"
                           "    for layer in ET.parse(p).getroot().iter('layer'):\n"
                           "        a = array.array('I')\n"
                           "        a.frombytes(zlib.decompress(base64.b64decode(layer.find('data').text.strip())))\n"
                           "        out.append(a)\n"
                           "    return out\n"
                           "print(min(timeit.repeat(load, number=200, repeat=3)) / 200 * 1000)\n";
  const std::string cmd = "python3 '" + script.string() + "' '" + path + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return 0;
  char buf[64] = {};
  const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
  pclose(p);
  return got ? std::atof(buf) : 0;
}

void BM_ReadMapAgainstPython(benchmark::State& state) {
  const std::string& path = benchMap();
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
BENCHMARK(BM_ReadMapAgainstPython)->Unit(benchmark::kMillisecond);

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
