// Writes the boot screen's logo (assets/images/logo.png, 256 x 256, transparent), pixel art in
// the game's style: a tapering sandstone tower of bricks with dark arched windows, a red cone
// roof with a pennant on its pole, a shadow at its foot, and the title SPIRE under it in the
// game's bold pixel capitals. Shapes sampled once per art pixel with a fixed hash for the
// bricks' colour, so the committed PNG can be rewritten byte for byte.
//
//   logogen OUTPUT.png
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

constexpr int kSize = 256;

struct Rgb {
  float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

const Rgb kBrick{0.87f, 0.73f, 0.50f};
const Rgb kMortar{0.66f, 0.52f, 0.33f};
const Rgb kRoof{0.58f, 0.16f, 0.13f};
const Rgb kRoofLight{0.74f, 0.24f, 0.18f};
const Rgb kWindow{0.16f, 0.12f, 0.20f};
const Rgb kPole{0.30f, 0.26f, 0.26f};
const Rgb kFlag{0.89f, 0.22f, 0.16f};

// The tower's walls: y from 78 (under the roof) to 234, half width 42 at the top, 54 at the foot.
constexpr float kTop = 78, kFoot = 234;
float halfWidth(float y) { return 42 + (y - kTop) / (kFoot - kTop) * 12; }

struct Sample {
  Rgb c{0, 0, 0};
  float a = 0;
};

// Windows: centre x (in the wall's -1..1 across), top y, width, height.
struct Window {
  float u, y, w, h;
};
constexpr Window kWindows[] = {{-0.72f, 100, 9, 15}, {-0.30f, 134, 11, 15}, {0.28f, 168, 11, 15}, {0.74f, 202, 9, 14}};

bool inWindow(float x, float y) {
  for (const Window& w : kWindows) {
    float cx = 128 + w.u * halfWidth(w.y + w.h / 2);
    float dx = x - cx;
    if (std::fabs(dx) > w.w / 2 || y > w.y + w.h) continue;
    float archY = w.y + w.w / 2;  // a round top
    if (y >= archY) return true;
    float dy = y - archY;
    if (dx * dx + dy * dy <= (w.w / 2) * (w.w / 2)) return true;
  }
  return false;
}

Sample wall(float x, float y) {
  Sample s;
  if (y < kTop || y > kFoot) return s;
  float hw = halfWidth(y);
  float u = (x - 128) / hw;
  if (std::fabs(u) > 1) return s;
  s.a = 1;
  if (inWindow(x, y)) {
    s.c = kWindow;
    return s;
  }
  // Bricks 12 high; every other row half a brick over; widths follow the wall's taper.
  int row = int((y - kTop) / 12);
  float along = (u + 1) * 5 + (row % 2 ? 0.5f : 0);
  int brick = int(std::floor(along));
  bool mortar = std::fmod(y - kTop, 12.0f) < 1.5f || along - float(brick) < 0.09f;
  Rgb base = mortar ? kMortar : scale(kBrick, 0.93f + 0.1f * raster::unit16(raster::hash2(brick, row, 7)));
  // Round: lit from the upper left, darker toward the right edge.
  float light = 1.08f - 0.32f * clamp01((u + 0.4f) / 1.4f) - 0.18f * u * u;
  s.c = scale(base, light);
  return s;
}

Sample roof(float x, float y) {
  Sample s;
  // A cone from the apex (128, 30) to the eaves at y 80, 62 out each side.
  if (y < 30 || y > 80) return s;
  float half = (y - 30) / 50 * 62;
  float d = x - 128;
  if (std::fabs(d) > half) return s;
  s.a = 1;
  float u = half > 0 ? d / half : 0;
  s.c = mix(kRoofLight, kRoof, clamp01((u + 0.6f) / 1.4f));
  if (y > 76) s.c = scale(s.c, 0.8f);  // the eaves' shadowed rim
  return s;
}

Sample flag(float x, float y) {
  Sample s;
  if (std::fabs(x - 128) <= 1.6f && y >= 4 && y <= 32) {
    s.a = 1;
    s.c = kPole;
    return s;
  }
  // A pennant from the pole's top, a notch cut in its end, waving a little.
  float t = (x - 130) / 28;
  if (t < 0 || t > 1) return s;
  float wave = 2 * std::sin(t * 3.1f);
  float top = 6 + wave, bottom = 20 + wave - 3 * t;
  if (y < top || y > bottom) return s;
  float notch = (bottom - top) / 2 * clamp01((t - 0.8f) / 0.2f);
  if (std::fabs(y - (top + bottom) / 2) < notch) return s;
  s.a = 1;
  s.c = scale(kFlag, 1.05f - 0.25f * t);
  return s;
}

// Composite of one sample point: the tower over its shadow.
Sample at(float x, float y) {
  for (auto f : {flag, roof, wall}) {
    Sample s = f(x, y);
    if (s.a > 0) return s;
  }
  Sample s;
  float ex = (x - 128) / 78, ey = (y - 238) / 7;
  float d = ex * ex + ey * ey;
  if (d < 1) {
    s.c = {0.10f, 0.08f, 0.10f};
    s.a = 0.35f * (1 - d);
  }
  return s;
}

// The title in the game's bold pixel capitals (the HUD font's S, P, I, R and E, widened a pixel).
const char* const kTitle[7] = {
    ".####.####..####.####..#####",
    "##....##.##..##..##.##.##...",
    "##....##.##..##..##.##.##...",
    ".###..####...##..####..####.",
    "...##.##.....##..#.##..##...",
    "...##.##.....##..##.##.##...",
    "####..##....####.##.##.#####"};

bool titleAt(int x, int y) {
  if (y < 0 || y >= 7 || x < 0) return false;
  const std::string row = kTitle[y];
  return x < int(row.size()) && row[size_t(x)] == '#';
}

}  // namespace

int main(int argc, char** argv) {
  std::string outPath;
  spire::CommandLine cli("logogen", "Writes the boot screen's logo.");
  cli.positional("OUTPUT.png", outPath, "the image to write");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  // Pixel art like the game's: a 64 x 64 picture, each pixel the tower's shape sampled once at
  // its centre (hard edges, no blending), the title under it, written four times over so it
  // stays crisp on the boot screen.
  constexpr int kArt = 64, kZoom = kSize / kArt;
  constexpr float kTower = 0.8f;  // the tower drawn at four fifths, so the title fits below
  std::vector<uint8_t> art(size_t(kArt) * kArt * 4, 0);
  auto put = [&](int x, int y, Rgb c, float a) {
    uint8_t* p = &art[(size_t(y) * kArt + size_t(x)) * 4];
    p[0] = uint8_t(std::lround(clamp01(c.r) * 255));
    p[1] = uint8_t(std::lround(clamp01(c.g) * 255));
    p[2] = uint8_t(std::lround(clamp01(c.b) * 255));
    p[3] = uint8_t(std::lround(clamp01(a) * 255));
  };
  for (int y = 0; y < kArt; ++y)
    for (int x = 0; x < kArt; ++x) {
      const float sx = 128 + (float(x) + 0.5f - kArt / 2.0f) * kZoom / kTower;
      const float sy = (float(y) + 0.5f) * kZoom / kTower;
      Sample s = at(sx, sy);
      if (s.a >= 0.5f) put(x, y, s.c, 1);
      else if (s.a > 0.05f) put(x, y, s.c, 0.35f);  // the shadow at its foot, one flat step
    }
  // The title: gold with a lit top row, a dark outline all round.
  const int tx = (kArt - int(std::string(kTitle[0]).size())) / 2, ty = 55;
  const Rgb kGold{1.0f, 0.78f, 0.25f}, kGoldLight{1.0f, 0.93f, 0.6f}, kInk{0.12f, 0.08f, 0.14f};
  for (int y = -1; y <= 7; ++y)
    for (int x = -1; x <= int(std::string(kTitle[0]).size()); ++x) {
      const bool on = titleAt(x, y);
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || titleAt(x + dx, y + dy);
      if (on) put(tx + x, ty + y, y <= 1 ? kGoldLight : kGold, 1);
      else if (edge) put(tx + x, ty + y, kInk, 1);
    }
  std::vector<uint8_t> px(size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      std::copy_n(&art[(size_t(y / kZoom) * kArt + size_t(x / kZoom)) * 4], 4, &px[(size_t(y) * kSize + size_t(x)) * 4]);
  return raster::writePng(outPath, kSize, kSize, 4, px.data()) ? 0 : 1;
}
