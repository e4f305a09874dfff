// Reading (and importing, where the engine has physics) a 200 x 200 map with four tile layers on
// the tower tileset, beside Tiled's own tmxrasterizer loading and drawing the same file.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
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
