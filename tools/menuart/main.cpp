// Writes the menus' images: the plain stone block of the block menus, the button block with its
// recessed label panel, the pause button, the score plaque and the water notice. They are cut
// from the same grey stone as the tower's tiles (same base colour, grain and mortar), drawn as
// pixel art at a quarter of their size and scaled up by whole pixels so they stay crisp.
// Deterministic: the committed PNGs are reproducible.
//
//   menuart OUTPUT_DIR

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

constexpr int kScale = 4;  // screen pixels per art pixel

using raster::Rgba8;

int grain(uint32_t seed, int x, int y, int spread) {
  return int(raster::mix32(seed * 7919u + uint32_t(y) * 1031u + uint32_t(x)) % uint32_t(2 * spread + 1)) - spread;
}
Rgba8 shade(Rgba8 c, int d) {
  auto f = [d](uint8_t v) { int x = v + d; return uint8_t(x < 0 ? 0 : x > 255 ? 255 : x); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// The tower's stone and mortar.
constexpr Rgba8 kStone{128, 128, 140, 255};
constexpr Rgba8 kMortar{70, 70, 80, 255};
constexpr Rgba8 kPanel{44, 44, 56, 255};
constexpr Rgba8 kWater{34, 78, 140, 255};

struct Art {
  int w, h;
  std::vector<Rgba8> px;
  Art(int w_, int h_, Rgba8 fill) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  Rgba8& at(int x, int y) { return px[size_t(y) * w + x]; }
};

// A dressed stone: mortar joint round the edge, lit top and left, shaded bottom and right, grain,
// and a few chips so no two kinds of block look stamped.
void stoneBlock(Art& a, uint32_t seed, Rgba8 base, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgba8 c;
      if (x == x0 || y == y0 || x == x1 || y == y1) c = kMortar;
      else {
        c = shade(base, grain(seed, x, y, 8));
        if (y == y0 + 1 || x == x0 + 1) c = shade(c, 26);
        else if (y == y1 - 1 || x == x1 - 1) c = shade(c, -28);
      }
      a.at(x, y) = c;
    }
  // Chips along the edges: short dark notches.
  for (int i = 0; i < 3; ++i) {
    uint32_t r = raster::mix32(seed * 31u + uint32_t(i));
    int x = x0 + 2 + int(r % uint32_t(std::max(1, x1 - x0 - 4)));
    int y = (r >> 8) % 2 ? y0 + 1 : y1 - 1;
    a.at(x, y) = shade(kMortar, 10);
    if (x + 1 < x1) a.at(x + 1, y) = shade(kMortar, 18);
  }
}

// A recessed panel: shadow along its top and left, a lit lip along its bottom and right.
void recess(Art& a, uint32_t seed, Rgba8 base, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgba8 c = shade(base, grain(seed, x, y, 3));
      if (y == y0 || x == x0) c = shade(base, -22);
      else if (y == y1 || x == x1) c = shade(kStone, 30);
      a.at(x, y) = c;
    }
}

bool write(const std::filesystem::path& path, const Art& a) {
  std::vector<uint8_t> out(size_t(a.w) * kScale * a.h * kScale * 4);
  for (int y = 0; y < a.h * kScale; ++y)
    for (int x = 0; x < a.w * kScale; ++x) {
      const Rgba8& c = a.px[size_t(y / kScale) * a.w + x / kScale];
      uint8_t* p = &out[(size_t(y) * a.w * kScale + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  if (!raster::writePng(path.string(), a.w * kScale, a.h * kScale, 4, out.data())) return false;
  return true;
}

Art plainBlock() {
  Art a(30, 20, kStone);
  stoneBlock(a, 1, kStone, 0, 0, 29, 19);
  return a;
}

// Three blocks wide: a slightly lighter dressed stone with a dark panel for a white label.
Art buttonBlock() {
  Art a(90, 20, kStone);
  stoneBlock(a, 2, shade(kStone, 14), 0, 0, 89, 19);
  recess(a, 3, kPanel, 4, 4, 85, 15);
  return a;
}

// A square stone with the two bars of a pause sign carved into it.
Art pauseButton() {
  Art a(20, 20, kStone);
  stoneBlock(a, 4, shade(kStone, 14), 0, 0, 19, 19);
  recess(a, 5, kPanel, 3, 3, 16, 16);
  for (int y = 6; y <= 13; ++y)
    for (int x : {7, 8, 11, 12}) a.at(x, y) = shade({226, 226, 232, 255}, grain(6, x, y, 4));
  return a;
}

// Four blocks wide and two and a half high: a stone frame round a dark panel for the score.
Art scorePlaque() {
  Art a(120, 50, kStone);
  stoneBlock(a, 7, kStone, 0, 0, 119, 49);
  recess(a, 8, kPanel, 5, 5, 114, 44);
  return a;
}

// A stone banner whose panel holds water: a blue recess with lighter wave crests along its top.
Art waterNotice() {
  Art a(120, 24, kStone);
  stoneBlock(a, 9, kStone, 0, 0, 119, 23);
  recess(a, 10, kWater, 4, 4, 115, 19);
  for (int x = 5; x < 115; ++x) {
    int crest = 5 + ((x / 4) % 4 == 0 ? 0 : (x / 4) % 4 == 2 ? 2 : 1);
    a.at(x, crest) = shade({120, 170, 220, 255}, grain(11, x, crest, 6));
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("menuart", "Writes the menu block images into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir(out);
  std::filesystem::create_directories(dir);
  bool ok = write(dir / "block.png", plainBlock()) && write(dir / "button.png", buttonBlock()) &&
            write(dir / "pause.png", pauseButton()) && write(dir / "plaque.png", scorePlaque()) &&
            write(dir / "water.png", waterNotice());
  return ok ? 0 : 1;
}
