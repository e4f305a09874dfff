// Writes the tower view's art: the stone that the tower's walls show in depth (stone_depth.png,
// tileable both ways) and the sky behind the tower (sky.png, a dusk panorama that wraps around
// the backdrop cylinder, tileable sideways). Deterministic: the same files on every run.
//
//   viewgen OUTPUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

struct Rgb {
  float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float rnd(int x, int y, uint32_t seed) { return float(raster::hash2(x, y, seed) & 0xffff) / 65535.0f; }

// Value noise that wraps every `period` lattice cells.
float noise(float x, float y, int period, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return rnd(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}
float fbm(float x, float y, int period, uint32_t seed, int octaves) {
  float v = 0, amp = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    v += noise(x, y, period, seed + uint32_t(o)) * amp;
    total += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  return v / total;
}

bool write(const std::string& path, int w, int h, const std::vector<Rgb>& px) {
  std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < px.size(); ++i) {
    out[i * 4 + 0] = uint8_t(std::clamp(px[i].r, 0.0f, 1.0f) * 255 + 0.5f);
    out[i * 4 + 1] = uint8_t(std::clamp(px[i].g, 0.0f, 1.0f) * 255 + 0.5f);
    out[i * 4 + 2] = uint8_t(std::clamp(px[i].b, 0.0f, 1.0f) * 255 + 0.5f);
    out[i * 4 + 3] = 255;
  }
  if (!raster::writePng(path, w, h, 4, out.data())) return false;
  return true;
}

// Courses of dressed stone: rows of blocks of varying length, offset course to course, with
// dark mortar, chipped edges and a little lichen.
std::vector<Rgb> stone(int size) {
  std::vector<Rgb> px(size_t(size) * size_t(size));
  const int rows = 4, rowH = size / rows;
  const Rgb mortar{0.16f, 0.14f, 0.13f}, warm{0.56f, 0.50f, 0.43f}, cool{0.42f, 0.42f, 0.44f},
      lichen{0.36f, 0.42f, 0.26f};
  for (int y = 0; y < size; ++y) {
    int row = y / rowH;
    int ly = y % rowH;
    // Block seams for this course: 2 or 3 blocks, offset by half a block on odd courses.
    int blocks = 2 + int(rnd(row, 0, 7) > 0.5f);
    int shift = (row % 2) * (size / (blocks * 2));
    for (int x = 0; x < size; ++x) {
      int sx = (x + shift) % size;
      int block = sx * blocks / size;
      int lx = sx - block * size / blocks;
      int bw = size / blocks;
      float edge = float(std::min({lx, bw - 1 - lx, ly, rowH - 1 - ly}));
      float chip = fbm(float(x) / 8, float(y) / 8, size / 8, 11, 2);
      float n = fbm(float(x) / 16, float(y) / 16, size / 16, 3, 4);
      float tone = rnd(block + row * 7, row, 5);
      Rgb c = mix(cool, warm, tone * 0.7f + n * 0.3f);
      c = mix(c, Rgb{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f}, fbm(float(x) / 4, float(y) / 4, size / 4, 9, 2) * 0.6f);
      float l = fbm(float(x) / 24, float(y) / 24, std::max(1, size / 24), 21, 3);
      if (l > 0.62f) c = mix(c, lichen, std::min(1.0f, (l - 0.62f) * 4));
      // Lit from the upper left: a lighter top-left lip and a darker lower-right one.
      if (edge < 3) {
        bool upperLeft = ly < 3 || lx < 3;
        float k = (3 - edge) / 3 * 0.25f;
        c = upperLeft ? mix(c, Rgb{1, 0.97f, 0.9f}, k) : mix(c, Rgb{0, 0, 0}, k * 1.4f);
      }
      if (edge < 1 + chip * 2.2f) c = mortar;
      px[size_t(y) * size_t(size) + size_t(x)] = c;
    }
  }
  return px;
}

// Dusk over far hills: deep blue above to a warm glow at the horizon, stars that fade toward
// it, long soft clouds, two ranges of hills; wraps sideways.
std::vector<Rgb> sky(int w, int h) {
  std::vector<Rgb> px(size_t(w) * size_t(h));
  const Rgb top{0.06f, 0.08f, 0.22f}, mid{0.24f, 0.24f, 0.47f}, glow{0.93f, 0.58f, 0.42f},
      cloud{0.98f, 0.78f, 0.70f}, farHill{0.29f, 0.24f, 0.40f}, nearHill{0.15f, 0.13f, 0.25f};
  for (int y = 0; y < h; ++y) {
    float v = float(y) / float(h - 1);  // 0 at the top row
    for (int x = 0; x < w; ++x) {
      float u = float(x) / float(w);
      Rgb c = v < 0.55f ? mix(top, mid, v / 0.55f) : mix(mid, glow, std::pow((v - 0.55f) / 0.45f, 1.4f));
      float s = rnd(x, y, 31);
      if (s > 0.9975f) c = mix(c, Rgb{1, 1, 0.95f}, (1 - v) * (0.6f + 0.4f * rnd(x, y, 32)));
      float cl = fbm(u * 8, float(y) / float(h) * 10, 8, 41, 4);
      float band = std::exp(-std::pow((v - 0.62f) / 0.12f, 2.0f));
      float cv = std::clamp((cl - 0.5f) * 3, 0.0f, 1.0f) * band;
      c = mix(c, mix(cloud, mid, 0.35f), cv * 0.7f);
      float far = 0.80f - 0.07f * fbm(u * 6, 0.5f, 6, 51, 4);
      float nearH = 0.88f - 0.06f * fbm(u * 10, 2.5f, 10, 61, 4);
      if (v > far) c = mix(farHill, glow, 0.15f * std::max(0.0f, 1 - (v - far) * 20));
      if (v > nearH) c = nearHill;
      px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  }
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("viewgen", "Writes the depth and sky images into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::string dir = out;
  bool ok = write(dir + "/stone_depth.png", 128, 128, stone(128));
  ok = write(dir + "/sky.png", 1024, 256, sky(1024, 256)) && ok;
  return ok ? 0 : 1;
}
