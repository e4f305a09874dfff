// Writes the paper texture of the game's paper overlay: warm off-white with soft cloudy density,
// fine grain and long thin fibres. It tiles seamlessly (every noise layer is periodic over the
// picture) and is deterministic, so the committed PNG can be rewritten byte for byte.
//
//   papergen OUTPUT.png [SIZE]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <optional>
#include <string>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

float unit(uint32_t h) { return float(h & 0xffffff) / float(0xffffff); }

// Value noise with `period` lattice cells across the picture, wrapping at the edges.
float periodicNoise(float u, float v, int period, int seed) {
  float x = u * period, y = v * period;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto at = [&](int i, int j) { return unit(raster::hash2(((i % period) + period) % period, ((j % period) + period) % period, seed)); };
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return a + (b - a) * s(fx) + (c - a) * s(fy) + (a - b - c + d) * s(fx) * s(fy);
}

}  // namespace

int main(int argc, char** argv) {
  std::string outPath, sizeText;
  spire::CommandLine cli("papergen");
  cli.positional("OUTPUT.png", outPath, "the image to write")
      .positional("SIZE", sizeText, "pixels across, 32 to 4096 (default 512)", false);
  auto err = cli.parse(argc, argv);
  const auto sizeValue = sizeText.empty() ? std::optional<long long>(512) : spire::CommandLine::parseInteger(sizeText);
  if (!err && (!sizeValue || *sizeValue < 32 || *sizeValue > 4096)) err = "SIZE must be a whole number from 32 to 4096";
  if (err) {
    std::fprintf(stderr, "papergen: %s\n%s", err->c_str(), cli.usage().c_str());
    return 2;
  }
  if (cli.helpRequested()) {
    std::fputs(cli.usage().c_str(), stdout);
    return 0;
  }
  const int size = static_cast<int>(*sizeValue);
  std::vector<float> density(size_t(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = float(x) / size, v = float(y) / size;
      float cloud = 0.5f * periodicNoise(u, v, 4, 1) + 0.3f * periodicNoise(u, v, 9, 2) + 0.2f * periodicNoise(u, v, 23, 3);
      float grain = unit(raster::hash2(x, y, 4));
      density[size_t(y) * size + x] = 0.75f * cloud + 0.25f * grain;
    }
  // Fibres: short soft strokes in random directions, wrapped around the edges.
  const int fibres = size * size / 600;
  for (int f = 0; f < fibres; ++f) {
    float x = unit(raster::hash2(f, 0, 5)) * size, y = unit(raster::hash2(f, 1, 5)) * size;
    float a = unit(raster::hash2(f, 2, 5)) * 6.2831853f, len = 6 + unit(raster::hash2(f, 3, 5)) * 18;
    float curve = (unit(raster::hash2(f, 4, 5)) - 0.5f) * 0.15f;
    float dark = unit(raster::hash2(f, 5, 5)) < 0.5f ? -0.12f : 0.08f;
    for (float t = 0; t < len; t += 0.5f) {
      a += curve * 0.5f;
      x += std::cos(a) * 0.5f, y += std::sin(a) * 0.5f;
      int ix = ((int(x) % size) + size) % size, iy = ((int(y) % size) + size) % size;
      density[size_t(iy) * size + ix] += dark * (1 - t / len);
    }
  }
  std::vector<uint8_t> px(size_t(size) * size * 3);
  for (size_t i = 0; i < density.size(); ++i) {
    float d = std::clamp(density[i], 0.0f, 1.0f);
    float l = 0.84f + 0.16f * d;  // stays light: the overlay multiplies the picture by it
    px[i * 3 + 0] = uint8_t(std::lround(std::clamp(l * 1.00f, 0.0f, 1.0f) * 255));
    px[i * 3 + 1] = uint8_t(std::lround(std::clamp(l * 0.97f, 0.0f, 1.0f) * 255));
    px[i * 3 + 2] = uint8_t(std::lround(std::clamp(l * 0.90f, 0.0f, 1.0f) * 255));
  }
  if (!raster::writePng(outPath, size, size, 3, px.data())) return 1;
  return 0;
}
