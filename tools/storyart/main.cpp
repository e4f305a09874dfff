// Draws the pictures of the introduction's closing book in the game's pixel style: the tower
// at night, the comet coming (two frames), the comet striking the top and scattering the glyphs,
// the hero at the foot, the climb, and the top at dawn. Small pictures (160 x 120) drawn pixel by
// pixel with a fixed palette and fixed-seed hashes, so the committed files can be rewritten
// byte for byte; the viewer scales them up with point filtering.
//
//   storyart OUTPUT_DIR        (the game's pictures live in assets/images/story)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

constexpr int W = 160, H = 120;

struct C { uint8_t r, g, b; };
// The palette: night blues, stone greys, the comet's gold, the hero's orange and blue.
const C kInk{22, 18, 34}, kNight0{18, 22, 52}, kNight1{34, 40, 86}, kNight2{58, 70, 128}, kDusk{120, 92, 150},
    kDawn0{236, 160, 112}, kDawn1{250, 208, 140}, kStar{240, 236, 210}, kStone0{60, 62, 80}, kStone1{92, 96, 118},
    kStone2{132, 136, 156}, kWindow{250, 206, 96}, kHill0{26, 46, 44}, kHill1{40, 70, 58}, kGold{255, 214, 90},
    kGoldHot{255, 246, 200}, kFire{246, 122, 60}, kHero{240, 120, 56}, kHeroDark{186, 74, 38}, kCloth{52, 88, 176},
    kWhite{250, 250, 244}, kPaper{236, 224, 196}, kPaperDark{196, 178, 146}, kWater{48, 110, 170}, kWaterHi{110, 170, 220},
    kGlyph{255, 230, 120};

struct Picture {
  std::vector<C> px = std::vector<C>(size_t(W) * H, kNight0);
  void set(int x, int y, C c) {
    if (x >= 0 && y >= 0 && x < W && y < H) px[size_t(y) * W + x] = c;
  }
  C get(int x, int y) const { return px[size_t(std::clamp(y, 0, H - 1)) * W + std::clamp(x, 0, W - 1)]; }
  void rect(int x0, int y0, int w, int h, C c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) set(x, y, c);
  }
  void disc(float cx, float cy, float r, C c) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
      for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
        if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) set(x, y, c);
  }
  void line(int x0, int y0, int x1, int y1, C c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, e = dx + dy;
    for (;;) {
      set(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * e;
      if (e2 >= dy) { e += dy; x0 += sx; }
      if (e2 <= dx) { e += dx; y0 += sy; }
    }
  }
};

// A sky in dithered bands from `top` to `bottom` colours (y = 0 is the top row).
void sky(Picture& p, const std::vector<C>& bands, int seed) {
  const int n = int(bands.size());
  for (int y = 0; y < H; ++y) {
    float f = float(y) / H * float(n - 1);
    int i = std::min(int(f), n - 2);
    float t = f - float(i);
    for (int x = 0; x < W; ++x) {
      // An ordered 2 x 2 dither between neighbouring bands keeps the steps pixel-crisp.
      static const float bayer[4] = {0.125f, 0.625f, 0.875f, 0.375f};
      p.set(x, y, t > bayer[(y & 1) * 2 + (x & 1)] ? bands[size_t(i + 1)] : bands[size_t(i)]);
    }
  }
  (void)seed;
}

void stars(Picture& p, int seed, int belowY, int count) {
  for (int k = 0; k < count; ++k) {
    int x = int(raster::hash2(k, 1, seed) % W), y = int(raster::hash2(k, 2, seed) % uint32_t(belowY));
    p.set(x, y, kStar);
    if (raster::hash2(k, 3, seed) % 7 == 0) {  // a few bright ones with a cross
      p.set(x - 1, y, kNight2); p.set(x + 1, y, kNight2); p.set(x, y - 1, kNight2); p.set(x, y + 1, kNight2);
    }
  }
}

void hills(Picture& p, int baseY, int seed) {
  for (int x = 0; x < W; ++x) {
    float h1 = 6 + 4 * std::sin(x * 0.05f + seed) + 2 * std::sin(x * 0.13f + seed * 2);
    float h2 = 2 + 3 * std::sin(x * 0.08f + seed * 3);
    for (int y = baseY - int(h1); y < H; ++y) p.set(x, y, kHill0);
    for (int y = baseY - int(h2) + 4; y < H; ++y) p.set(x, y, kHill1);
  }
}

// The tower: stone courses with a lit window here and there, from the ground up to `topY`,
// centred at cx, `w` wide; a crown of battlements unless broken.
void tower(Picture& p, int cx, int w, int topY, int groundY, bool crown, int seed) {
  const int x0 = cx - w / 2;
  for (int y = topY; y < groundY; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const int row = (y - topY) / 4, brick = (x - x0 + (row % 2) * 3) / 6;
      C c = kStone1;
      if ((y - topY) % 4 == 0 || (x - x0 + (row % 2) * 3) % 6 == 0) c = kStone0;
      else if (raster::hash2(brick, row, seed) % 5 == 0) c = kStone2;
      if (x == x0 || x == x0 + w - 1) c = kInk;          // the outline
      else if (x <= x0 + 2) c = kStone2;                  // lit from the left
      else if (x >= x0 + w - 3 && c.r > kStone0.r) c = kStone0;
      p.set(x, y, c);
    }
  for (int k = 0; k < (groundY - topY) / 14; ++k) {
    int wy = topY + 8 + k * 14, wx = x0 + 4 + int(raster::hash2(k, 9, seed) % uint32_t(std::max(1, w - 10)));
    if (raster::hash2(k, 8, seed) % 3 != 0) {
      p.rect(wx, wy, 3, 4, kInk);
      p.rect(wx, wy + 1, 3, 3, kWindow);
    }
  }
  if (crown)
    for (int x = x0 - 2; x < x0 + w + 2; ++x) {
      for (int y = topY - 3; y < topY; ++y) p.set(x, y, (x == x0 - 2 || x == x0 + w + 1) ? kInk : kStone2);
      if (((x - x0 + 2) / 3) % 2 == 0)
        for (int y = topY - 6; y < topY - 3; ++y) p.set(x, y, kStone1);
    }
}

// The comet: a hot head and a tail of gold fading to dusk, pointing back along (dx, dy).
void comet(Picture& p, float hx, float hy, float dx, float dy, int length, int frame) {
  const float n = std::sqrt(dx * dx + dy * dy);
  dx /= n; dy /= n;
  for (int i = length; i > 0; --i) {
    float t = float(i) / float(length);
    float x = hx + dx * float(i), y = hy + dy * float(i);
    float r = 1 + 3.5f * (1 - t);
    C c = t > 0.66f ? kDusk : t > 0.33f ? kFire : kGold;
    // The tail flickers between the two frames.
    if ((raster::hash2(i, frame, 5) % 4) != 0) p.disc(x + float(int(raster::hash2(i, frame, 6) % 3) - 1) * 0.5f, y, r * (0.6f + 0.4f * (1 - t)), c);
  }
  p.disc(hx, hy, 4.5f, kGold);
  p.disc(hx, hy, 3, kGoldHot);
  p.disc(hx, hy, 1.5f, kWhite);
}

// The hero as the game draws it: a round orange head over a blue body, eyes to one side.
void hero(Picture& p, int x, int y, bool lookUp) {
  p.disc(float(x), float(y), 4.5f, kInk);
  p.disc(float(x), float(y), 3.6f, kHero);
  p.rect(x - 3, y + 2, 7, 3, kCloth);
  p.rect(x - 4, y + 4, 9, 2, kInk);
  p.set(x - 3, y - 2, kHeroDark);
  const int ey = lookUp ? y - 2 : y - 1;
  p.set(x + 1, ey, kInk); p.set(x + 3, ey, kInk);
  p.set(x + 1, ey - 1, kWhite); p.set(x + 3, ey - 1, kWhite);
}

// A glyph sparkle: a tiny sign of the world's alphabet.
void glyph(Picture& p, int x, int y, int kind) {
  static const char* shapes[4][3] = {{"#.#", ".#.", "#.#"}, {"###", "#..", "###"}, {".#.", "###", ".#."}, {"##.", ".#.", ".##"}};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (shapes[kind % 4][j][i] == '#') p.set(x + i, y + j, kGlyph);
}

// A paper frame, so each picture reads as a sheet of the book.
void frame(Picture& p) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int d = std::min({x, y, W - 1 - x, H - 1 - y});
      if (d < 4) p.set(x, y, (d == 0 || raster::hash2(x, y, 77) % 9 == 0) ? kPaperDark : kPaper);
      else if (d == 4) p.set(x, y, kInk);
    }
}

Picture pageTower() {
  Picture p;
  sky(p, {kNight0, kNight1, kNight2, kDusk}, 1);
  stars(p, 11, 70, 90);
  p.disc(128, 22, 7, kStar);
  p.disc(131, 20, 6, kNight0);  // a thin moon
  hills(p, 104, 1);
  tower(p, 70, 26, 16, 106, true, 3);
  return p;
}

Picture pageComet(int frameIndex) {
  Picture p;
  sky(p, {kNight0, kNight1, kNight2, kDusk}, 2);
  stars(p, 12, 80, 70);
  hills(p, 104, 1);
  tower(p, 70, 26, 16, 106, true, 3);
  comet(p, 112.f - frameIndex * 3, 26.f + frameIndex * 2, 1.6f, -1.f, 46, frameIndex);
  return p;
}

Picture pageStrike() {
  Picture p;
  sky(p, {kNight1, kDusk, kFire, kDawn0}, 3);
  stars(p, 13, 40, 30);
  hills(p, 104, 1);
  tower(p, 70, 26, 22, 106, false, 3);
  // The crown torn off: stones flying and the comet's light bursting from the top.
  for (int k = 0; k < 24; ++k) {
    float a = float(raster::hash2(k, 1, 21) % 628) / 100.f, r = 8 + float(raster::hash2(k, 2, 21) % 20);
    int x = 70 + int(std::cos(a) * r), y = 20 + int(std::sin(a) * r * 0.7f) - 4;
    if (y < 22) p.rect(x, y, 2, 2, k % 3 ? kStone1 : kStone2);
  }
  p.disc(70, 18, 10, kFire);
  p.disc(70, 18, 7, kGold);
  p.disc(70, 18, 4, kGoldHot);
  for (int k = 0; k < 9; ++k)
    glyph(p, 16 + int(raster::hash2(k, 3, 22) % 128), 8 + int(raster::hash2(k, 4, 22) % 60), k);
  return p;
}

Picture pageFoot() {
  Picture p;
  sky(p, {kNight1, kNight2, kDusk, kDawn0}, 4);
  stars(p, 14, 40, 40);
  hills(p, 100, 2);
  // Near the foot the tower fills the picture; the hero stands at the door looking up.
  tower(p, 86, 62, 0, 104, false, 5);
  p.rect(80, 86, 12, 18, kInk);
  p.rect(82, 88, 8, 16, kNight0);
  for (int x = 0; x < W; ++x)
    for (int y = 104; y < H; ++y) p.set(x, y, (x + y) % 5 ? kHill1 : kHill0);
  hero(p, 40, 99, true);
  glyph(p, 60, 60, 1);
  glyph(p, 112, 40, 2);
  return p;
}

Picture pageClimb() {
  Picture p;
  sky(p, {kNight2, kDusk, kDawn0, kDawn1}, 5);
  tower(p, 80, 90, 0, H, false, 7);
  // Ledges up the face, and water rising at the bottom.
  const int ledges[5][3] = {{40, 96, 20}, {84, 80, 22}, {52, 62, 18}, {92, 44, 20}, {60, 26, 16}};
  for (const auto& l : ledges) {
    p.rect(l[0], l[1], l[2], 3, kStone2);
    p.rect(l[0], l[1] + 3, l[2], 1, kInk);
  }
  hero(p, 100, 39, false);
  // The arc of the last jump.
  for (int k = 0; k < 7; ++k) p.set(70 + k * 4, 56 - int(6 * std::sin(k * 0.45f)), kWhite);
  for (int x = 0; x < W; ++x)
    for (int y = 106 + int(1.5f * std::sin(x * 0.3f)); y < H; ++y) p.set(x, y, y < 108 ? kWaterHi : kWater);
  return p;
}

Picture pageTop() {
  Picture p;
  sky(p, {kDusk, kDawn0, kDawn1, kDawn1}, 6);
  // The sun coming up behind the hills far below; clouds under the top.
  p.disc(120, 96, 20, kDawn1);
  p.disc(120, 96, 14, kWhite);
  for (int k = 0; k < 6; ++k) {
    int cx = int(raster::hash2(k, 1, 31) % W), cy = 78 + int(raster::hash2(k, 2, 31) % 24);
    p.disc(float(cx), float(cy), 9, kWhite);
    p.disc(float(cx + 9), float(cy + 2), 7, kWhite);
    p.rect(cx - 9, cy + 2, 27, 6, kWhite);
  }
  tower(p, 60, 40, 70, H, false, 9);
  for (int x = 38; x < 82; ++x) p.set(x, 69, kInk);
  hero(p, 60, 63, true);
  for (int k = 0; k < 7; ++k) glyph(p, 20 + k * 18, 10 + int(raster::hash2(k, 5, 33) % 30), k);
  return p;
}

bool write(const std::filesystem::path& path, Picture p) {
  frame(p);
  std::vector<uint8_t> rgb;
  rgb.reserve(p.px.size() * 3);
  for (const C& c : p.px) rgb.insert(rgb.end(), {c.r, c.g, c.b});
  if (!raster::writePng(path.string(), W, H, 3, rgb.data())) return false;
  std::printf("%s\n", path.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("storyart", "Draws the pictures of the introduction's closing book.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir = out;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = write(dir / "book-1.png", pageTower()) && write(dir / "book-2a.png", pageComet(0)) &&
            write(dir / "book-2b.png", pageComet(1)) && write(dir / "book-3.png", pageStrike()) &&
            write(dir / "book-4.png", pageFoot()) && write(dir / "book-5.png", pageClimb()) &&
            write(dir / "book-6.png", pageTop());
  return ok ? 0 : 1;
}
