// Writes the game's application icon: a round stone tower at dusk with water rising at its foot.
// Deterministic (no randomness beyond a fixed hash), so the committed PNG is reproducible.
//
//   icongen OUTPUT.png [SIZE]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <optional>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Stone-to-stone colour variation without a random generator.
float hash(int x, int y) { return raster::unit16(raster::hash2(x, y)); }

// Colour of one sample at (u, v) in 0..1, v down. Alpha in `a`.
Rgb shade(float u, float v, float& a) {
  // Rounded-square backdrop so the icon reads on light and dark desktops.
  float cx = std::abs(u - 0.5f) * 2, cy = std::abs(v - 0.5f) * 2;
  const float corner = 0.28f;
  float dx = std::max(cx - (1 - corner), 0.0f), dy = std::max(cy - (1 - corner), 0.0f);
  float d = std::sqrt(dx * dx + dy * dy) - corner;
  a = 1 - smooth(-0.01f, 0.005f, d);

  // Dusk sky: deep blue above, warm glow at the horizon.
  Rgb sky = mix(Rgb{0.10f, 0.13f, 0.32f}, Rgb{0.95f, 0.55f, 0.35f}, smooth(0.1f, 0.8f, v));
  // A pale moon.
  float md = std::hypot(u - 0.76f, v - 0.2f);
  sky = mix(sky, Rgb{1.0f, 0.96f, 0.85f}, 1 - smooth(0.065f, 0.075f, md));
  Rgb c = sky;

  // The tower: a cylinder from x 0.3 to 0.7, lit from the left, with crenels on top.
  const float left = 0.29f, right = 0.71f, top = 0.22f;
  float tu = (u - left) / (right - left);
  bool inTowerX = tu >= 0 && tu <= 1;
  float crenel = (std::fmod(tu * 5.0f, 1.0f) < 0.55f) ? top - 0.06f : top;
  if (inTowerX && v >= crenel) {
    float nx = tu * 2 - 1;                      // -1..1 across the cylinder
    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx));
    float light = 0.35f + 0.65f * clamp01(-0.55f * nx + 0.8f * nz);
    // Bricks wrap around the cylinder: columns bunch up toward the edges.
    float angle = std::asin(std::clamp(nx, -1.0f, 1.0f));
    int row = static_cast<int>(std::floor((v - top) / 0.045f));
    float col = angle / 0.32f + (row % 2) * 0.5f;
    int ci = static_cast<int>(std::floor(col));
    float fy = std::fmod((v - top) / 0.045f + 10.0f, 1.0f), fx = col - std::floor(col);
    float mortar = (fy < 0.12f || fx < 0.07f) ? 0.55f : 1.0f;
    float tint = 0.85f + 0.3f * hash(ci, row);
    Rgb stone = Rgb{0.62f, 0.58f, 0.66f};
    c = Rgb{stone.r * light * mortar * tint, stone.g * light * mortar * tint, stone.b * light * mortar * tint * 1.05f};
    // Arched window glowing warm.
    float wx = (u - 0.5f) / 0.05f, wy = (v - 0.42f) / 0.08f;
    bool arch = (wy < 0 && wx * wx + wy * wy * 2.8f < 1.0f) || (wy >= 0 && wy < 0.9f && std::abs(wx) < 1.0f);
    if (arch) c = mix(Rgb{1.0f, 0.78f, 0.35f}, Rgb{1.0f, 0.55f, 0.2f}, clamp01(wy));
  }
  // A pennant on a pole above the crenels, waving toward the moon.
  if (std::abs(u - 0.5f) < 0.006f && v > 0.06f && v < top - 0.05f) c = Rgb{0.25f, 0.2f, 0.22f};
  float fu = (u - 0.506f) / 0.13f, fv = v - 0.07f - 0.01f * std::sin(fu * 6.0f);
  if (fu >= 0 && fu <= 1 && fv >= 0 && fv <= 0.05f * (1 - fu)) c = mix(Rgb{0.9f, 0.25f, 0.22f}, Rgb{0.7f, 0.15f, 0.2f}, fu);

  // Rising water with a bright crest line.
  float wave = 0.79f + 0.012f * std::sin(u * 28.0f);
  if (v > wave) {
    float depth = clamp01((v - wave) / 0.2f);
    c = mix(Rgb{0.25f, 0.65f, 0.85f}, Rgb{0.08f, 0.22f, 0.45f}, depth);
    if (v - wave < 0.012f) c = mix(c, Rgb{0.9f, 0.97f, 1.0f}, 0.8f);
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outPath, sizeText;
  spire::CommandLine cli("icongen");
  cli.positional("OUTPUT.png", outPath, "the image to write")
      .positional("SIZE", sizeText, "pixels across, 16 to 1024 (default 256)", false);
  auto err = cli.parse(argc, argv);
  const auto sizeValue = sizeText.empty() ? std::optional<long long>(256) : spire::CommandLine::parseInteger(sizeText);
  if (!err && (!sizeValue || *sizeValue < 16 || *sizeValue > 1024)) err = "SIZE must be a whole number from 16 to 1024";
  if (err) {
    std::fprintf(stderr, "icongen: %s\n%s", err->c_str(), cli.usage().c_str());
    return 2;
  }
  if (cli.helpRequested()) {
    std::fputs(cli.usage().c_str(), stdout);
    return 0;
  }
  const int size = static_cast<int>(*sizeValue);
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  const int ss = 4;  // 4 x 4 supersampling keeps the edges smooth at small sizes
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          float al = 0;
          Rgb c = shade((x + (sx + 0.5f) / ss) / size, (y + (sy + 0.5f) / ss) / size, al);
          r += c.r * al, g += c.g * al, b += c.b * al, a += al;
        }
      const float n = ss * ss;
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      float inv = a > 0 ? 1.0f / a : 0.0f;  // un-premultiply
      p[0] = static_cast<uint8_t>(std::lround(clamp01(r * inv) * 255));
      p[1] = static_cast<uint8_t>(std::lround(clamp01(g * inv) * 255));
      p[2] = static_cast<uint8_t>(std::lround(clamp01(b * inv) * 255));
      p[3] = static_cast<uint8_t>(std::lround(clamp01(a / n) * 255));
    }
  if (!raster::writePng(outPath, size, size, 4, px.data())) return 1;
  return 0;
}
