// Writes the introduction's scenery into a folder (images/intro/ of the assets):
//   sky.png     4 x 128: the night sky from deep blue at the top to violet at the horizon
//   stars.png   64 x 64: sparse stars, some bright with a cross, on transparency (tiled)
//   hills.png   128 x 48: two rows of rolling hills, the far ones paler (tiled sideways)
//   ground.png  16 x 16: a grass lip over soil (tiled along the top of the ground)
//   soil.png    16 x 16: soil with pebbles (tiled below)
//   rock.png    16 x 16: the cliff's stone (tiled)
//   brick.png   16 x 16: the tower's grey bricks, two courses (tiled; the field's core too)
//   door.png    16 x 28: an arched wooden door in a stone frame
//   window.png  8 x 12: a lit arched window
//   sign.png    16 x 20: a wooden signpost pointing right, toward the tower
//   comet.png   48 x 48: a burning head at the bottom right with its tail up to the left
//   crater.png  32 x 8: the scorched hollow the comet leaves
//   round.png   32 x 1: a dark alpha ramp across, lit from the left: makes a flat drum round
//   depth.png   1 x 32: a dark alpha ramp downward: earth darkening with depth
//   props.png   48 x 12: the meadow's tall grass, flowers and a stone, 16 pixels each
// Pixel art from shapes and fixed hashes, so every run writes the same bytes.
//
//   introart OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

using raster::Rgba8;

struct Sheet {
  int w, h;
  std::vector<uint8_t> px;
  Sheet(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 4, 0) {}
  void set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &px[(size_t(y) * w + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  Rgba8 get(int x, int y) const {
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  bool write(const std::string& path) const { return raster::writePng(path, w, h, 4, px.data()); }
};

float noise(int x, int y, uint32_t k) { return raster::unit16(raster::hash2(x, y, k)); }

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// ---- sky and stars

Sheet sky() {
  Sheet s(4, 128);
  const Rgba8 top{14, 12, 38, 255}, mid{36, 30, 84, 255}, low{92, 62, 120, 255}, rim{168, 104, 128, 255};
  for (int y = 0; y < 128; ++y) {
    const float t = y / 127.0f;
    Rgba8 c = t < 0.55f ? mix(top, mid, t / 0.55f) : t < 0.88f ? mix(mid, low, (t - 0.55f) / 0.33f)
                                                               : mix(low, rim, (t - 0.88f) / 0.12f);
    for (int x = 0; x < 4; ++x) s.set(x, y, c);
  }
  return s;
}

Sheet stars() {
  Sheet s(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float n = noise(x, y, 11);
      if (n > 0.985f) s.set(x, y, Rgba8{200, 200, 230, uint8_t(120 + 135 * noise(x, y, 12))});
    }
  // A few bright ones with a cross of light.
  const int bright[][2] = {{9, 13}, {41, 7}, {27, 38}, {55, 51}, {14, 57}};
  for (const auto& b : bright) {
    const Rgba8 core{255, 250, 220, 255}, arm{220, 220, 255, 150};
    s.set(b[0], b[1], core);
    s.set(b[0] - 1, b[1], arm), s.set(b[0] + 1, b[1], arm), s.set(b[0], b[1] - 1, arm), s.set(b[0], b[1] + 1, arm);
  }
  return s;
}

// ---- hills

Sheet hills() {
  Sheet s(128, 48);
  const float kTau = 6.2831853f;
  // Periodic in x over the sheet's width, so it tiles sideways without a seam.
  auto far = [&](int x) { return 14 + 5 * std::sin(kTau * x / 128 * 2) + 3 * std::sin(kTau * x / 128 * 5 + 1); };
  auto near = [&](int x) { return 28 + 6 * std::sin(kTau * x / 128 * 3 + 2) + 2 * std::sin(kTau * x / 128 * 7); };
  const Rgba8 farC{58, 48, 96, 255}, farTop{86, 70, 126, 255}, nearC{24, 36, 44, 255}, nearTop{44, 66, 62, 255};
  for (int x = 0; x < 128; ++x) {
    const int f = int(std::lround(far(x))), n = int(std::lround(near(x)));
    for (int y = f; y < 48; ++y) s.set(x, y, y == f ? farTop : farC);
    for (int y = n; y < 48; ++y) {
      Rgba8 c = y <= n + 1 ? nearTop : nearC;
      if (y > n + 3 && noise(x / 2, y / 2, 21) > 0.8f) c = mix(nearC, nearTop, 0.4f);  // bushes in the dark
      s.set(x, y, c);
    }
  }
  return s;
}

// ---- ground, soil, rock, brick

Rgba8 soilAt(int x, int y) {
  const Rgba8 dark{62, 44, 38, 255}, mid{76, 54, 44, 255}, light{112, 84, 66, 255};
  // Quiet earth: two close tones in faint layers, and a rare pebble with a lit top.
  Rgba8 c = (noise(x, y, 31) > 0.72f || (y % 7 == 3 && noise(x, y, 33) > 0.4f)) ? dark : mid;
  const int px = x & ~3, py = y & ~3;
  if (noise(px, py, 32) > 0.93f) {
    const int cx = px + 1, cy = py + 1;
    if ((x == cx || x == cx + 1) && y == cy) c = light;
    if ((x == cx || x == cx + 1) && y == cy + 1) c = mix(mid, light, 0.4f);
  }
  return c;
}

Sheet ground() {
  Sheet s(16, 16);
  const Rgba8 grassDark{44, 92, 56, 255}, grass{72, 134, 70, 255}, grassLight{128, 186, 96, 255};
  for (int x = 0; x < 16; ++x) {
    // Blades of uneven height over a soil edge.
    const int blade = 1 + int(noise(x, 0, 41) * 3);
    for (int y = 0; y < 16; ++y) {
      Rgba8 c = soilAt(x, y);
      if (y < blade) c = Rgba8{};                        // air between the blades
      else if (y == blade) c = grassLight;
      else if (y < 5) c = mix(grass, grassLight, noise(x, y, 42) * 0.5f);
      else if (y < 7) c = (noise(x, y, 43) > 0.5f) ? grassDark : soilAt(x, y);  // roots into the soil
      s.set(x, y, c);
    }
  }
  return s;
}

Sheet soil() {
  Sheet s(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) s.set(x, y, soilAt(x, y + 16));
  return s;
}

Sheet rock() {
  Sheet s(16, 16);
  const Rgba8 seam{40, 36, 46, 255}, mid{82, 74, 88, 255}, light{116, 108, 120, 255}, shadow{62, 56, 68, 255};
  // Two rows of uneven stones, each lit along its top and left and shaded along its bottom.
  const int cuts[2][3] = {{0, 7, 12}, {3, 10, 16}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int row = y / 8, ry = y % 8;
      int start = 0, end = 16;
      for (int k = 0; k < 3; ++k) {
        const int c = cuts[row][k] % 16;
        if (c <= x) start = c;
      }
      for (int k = 2; k >= 0; --k) {
        const int c = cuts[row][k];
        if (c > x) end = c;
      }
      const bool joint = ry == 7 || x == (end - 1) % 16;
      Rgba8 c = mix(mid, shadow, noise(start, row, 51) * 0.6f);
      if (ry == 0 || x == start) c = mix(c, light, 0.6f);
      if (ry == 6) c = mix(c, shadow, 0.7f);
      s.set(x, y, joint ? seam : c);
    }
  return s;
}

// Alpha ramps laid over other art: across (a drum's roundness) and down (earth getting darker).
Sheet roundShade() {
  Sheet s(32, 1);
  for (int x = 0; x < 32; ++x) {
    const float u = (x + 0.5f) / 32;                 // 0 left edge .. 1 right edge
    const float lit = 0.35f;                         // the light falls from the left
    const float d = u < lit ? (lit - u) / lit : (u - lit) / (1 - lit);
    s.set(x, 0, Rgba8{8, 6, 20, uint8_t(std::lround(215 * d * d))});
  }
  return s;
}

Sheet depthShade() {
  Sheet s(1, 32);
  for (int y = 0; y < 32; ++y) s.set(0, y, Rgba8{10, 6, 14, uint8_t(std::lround(235 * std::pow(y / 31.0f, 0.8f)))});
  return s;
}

Sheet brick() {
  Sheet s(16, 16);
  const Rgba8 mortar{52, 50, 62, 255}, stone{104, 104, 118, 255}, light{140, 140, 156, 255}, dark{80, 80, 94, 255};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int course = y / 4;
      const int shift = course % 2 ? 4 : 0;
      const bool joint = y % 4 == 3 || (x + shift) % 8 == 7;
      const int bx = (x + shift) / 8, by = course;
      const float tone = noise(bx, by, 61);
      Rgba8 c = mix(dark, light, tone);
      if (y % 4 == 0) c = mix(c, light, 0.35f);  // the lit top edge of each brick
      if (!joint && noise(x, y, 62) > 0.9f) c = mix(c, mortar, 0.4f);
      s.set(x, y, joint ? mortar : mix(stone, c, 0.7f));
    }
  return s;
}

// ---- door, window, sign

Sheet door() {
  Sheet s(16, 28);
  const Rgba8 frame{92, 90, 104, 255}, frameLight{136, 134, 150, 255}, wood{98, 62, 38, 255}, woodDark{66, 40, 26, 255},
      iron{40, 38, 44, 255}, ring{200, 170, 80, 255};
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
      const bool inArch = y >= 8 || dx * dx + dy * dy <= 64;
      if (!inArch) continue;
      const bool inDoor = (y >= 8 && x >= 2 && x <= 13) || (y < 8 && dx * dx + dy * dy <= 36);
      if (!inDoor) {
        s.set(x, y, (x + y) % 5 == 0 ? frameLight : frame);
        continue;
      }
      Rgba8 c = (x % 4 == 1) ? woodDark : mix(wood, woodDark, noise(x, y / 3, 71) * 0.4f);
      if (y == 12 || y == 22) c = iron;  // bands
      s.set(x, y, c);
    }
  s.set(11, 17, ring), s.set(11, 18, ring);
  return s;
}

Sheet windowArt() {
  Sheet s(8, 12);
  const Rgba8 frame{60, 56, 70, 255}, glow{255, 206, 110, 255}, hot{255, 240, 190, 255};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 8; ++x) {
      const float dx = x + 0.5f - 4, dy = y + 0.5f - 4;
      if (y < 4 && dx * dx + dy * dy > 16) continue;
      const bool edge = x == 0 || x == 7 || y == 11 || (y < 4 && dx * dx + dy * dy > 9);
      s.set(x, y, edge ? frame : (x == 3 || x == 4) && y > 5 ? hot : glow);
    }
  return s;
}

Sheet sign() {
  Sheet s(16, 20);
  const Rgba8 post{86, 58, 36, 255}, postDark{60, 40, 26, 255}, board{150, 110, 64, 255}, boardLight{190, 148, 92, 255},
      mark{70, 44, 30, 255};
  for (int y = 6; y < 20; ++y) s.set(7, y, post), s.set(8, y, postDark);
  // The board: an arrow pointing right.
  for (int y = 2; y < 9; ++y)
    for (int x = 1; x < 15; ++x) {
      const int tip = x - 11;
      if (tip > 0 && std::abs(y - 5) > 3 - tip) continue;
      s.set(x, y, y == 2 ? boardLight : board);
    }
  for (int x = 3; x < 10; ++x) s.set(x, 5, mark);
  s.set(9, 4, mark), s.set(9, 6, mark);
  return s;
}

// ---- meadow props: a tuft of tall grass, flowers, a stone (16 x 12 each, standing on the bottom row)

Sheet props() {
  Sheet s(48, 12);
  const Rgba8 blade{60, 120, 64, 255}, bladeLight{120, 180, 92, 255}, stem{54, 104, 58, 255}, petal{230, 120, 150, 255},
      petal2{240, 210, 110, 255}, eye{255, 240, 200, 255}, stone{96, 90, 104, 255}, stoneLight{140, 134, 146, 255},
      stoneDark{62, 58, 70, 255};
  // Tall grass: blades leaning out from the middle.
  const int blades[][3] = {{4, 7, -1}, {6, 10, 0}, {8, 11, 1}, {10, 8, 1}, {12, 6, 2}, {7, 5, -2}};
  for (const auto& b : blades)
    for (int k = 0; k < b[1]; ++k) {
      const int x = b[0] + (k * b[2]) / 5, y = 11 - k;
      s.set(x, y, k > b[1] - 3 ? bladeLight : blade);
    }
  // Flowers: three stems with round heads.
  const int flowers[][3] = {{19, 7, 0}, {23, 9, 1}, {28, 6, 0}};
  for (const auto& f : flowers) {
    for (int y = 11; y > 11 - f[1]; --y) s.set(f[0], y, stem);
    const int hy = 11 - f[1];
    const Rgba8 c = f[2] ? petal2 : petal;
    s.set(f[0] - 1, hy, c), s.set(f[0] + 1, hy, c), s.set(f[0], hy - 1, c), s.set(f[0], hy + 1, c);
    s.set(f[0], hy, eye);
    s.set(f[0] + 1, hy + 3, blade), s.set(f[0] + 2, hy + 2, blade);  // a leaf
  }
  // A stone half sunk in the grass, lit from the upper left.
  for (int y = 5; y < 12; ++y)
    for (int x = 34; x < 46; ++x) {
      const float dx = (x + 0.5f - 40) / 6, dy = (y + 0.5f - 12) / 6.5f;
      if (dx * dx + dy * dy > 1) continue;
      Rgba8 c = stone;
      if (dx + dy < -0.9f) c = stoneLight;
      else if (dx - dy > 0.9f || y == 11) c = stoneDark;
      s.set(x, y, c);
    }
  return s;
}

// ---- comet and crater

Sheet comet() {
  Sheet s(48, 48);
  const Rgba8 tailFar{120, 60, 160, 0}, tailNear{255, 140, 60, 255}, head{255, 236, 170, 255}, core{255, 255, 240, 255};
  // The head at (38, 38) (bottom right); the tail runs up to the left along the diagonal.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const float hx = x + 0.5f - 38, hy = y + 0.5f - 38;
      const float along = -(hx + hy) / 1.41421f;  // distance back along the tail
      const float across = std::fabs(hx - hy) / 1.41421f;
      const float d = std::sqrt(hx * hx + hy * hy);
      if (d <= 5.5f) {
        s.set(x, y, d <= 3 ? core : head);
        continue;
      }
      if (along <= 0 || along > 50) continue;
      const float width = 5.5f * (1 - along / 55);
      if (across > width) continue;
      const float t = along / 50;
      Rgba8 c = mix(tailNear, tailFar, t);
      // Flickering streaks in the tail.
      if (noise(int(along / 2), int(across * 2), 81) > 0.6f) c = mix(c, head, 0.35f * (1 - t));
      c.a = uint8_t(std::lround(c.a * std::clamp(1.2f - across / width, 0.0f, 1.0f)));
      s.set(x, y, c);
    }
  return s;
}

Sheet crater() {
  Sheet s(32, 8);
  const Rgba8 scorch{34, 24, 26, 255}, rim{84, 60, 50, 255}, ember{230, 120, 50, 255};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f) / 8;
      const float r = dx * dx + dy * dy * 0.8f;
      if (r > 1) continue;
      Rgba8 c = r > 0.7f ? rim : scorch;
      if (r < 0.5f && noise(x, y, 91) > 0.88f) c = ember;
      s.set(x, y, c);
    }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  spire::CommandLine cli("introart", "Writes the introduction's scenery art.");
  cli.positional("OUT_DIR", dir, "the folder to write into (images/intro of the assets)");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;

  const std::pair<Sheet, const char*> outs[] = {
      {sky(), "sky.png"},     {stars(), "stars.png"},   {hills(), "hills.png"}, {ground(), "ground.png"},
      {soil(), "soil.png"},   {rock(), "rock.png"},     {brick(), "brick.png"}, {door(), "door.png"},
      {windowArt(), "window.png"}, {sign(), "sign.png"}, {comet(), "comet.png"}, {crater(), "crater.png"},
      {roundShade(), "round.png"}, {depthShade(), "depth.png"}, {props(), "props.png"},
  };
  for (const auto& [sheet, name] : outs)
    if (!sheet.write(dir + "/" + name)) return 1;
  return 0;
}
