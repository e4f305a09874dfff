// Writes the art of fields and side levels into an assets folder:
//   images/portal.png       64 x 32: the portal's stone ring (x 0..31) and its swirl (x 32..63)
//   images/decorations.png  48 x 16: facade decorations: a window, a vine, a banner
//   images/cloud.png        32 x 16: a soft cloud
//   tilesets/side.png       64 x 48: the side levels' tiles, one row per look (crystal cave,
//                           sunken garden, clockwork hall): solid, half ledge, back wall, accent
// Pixel art from shapes and a fixed hash, so every run writes the same bytes.
//
//   fieldart ASSET_DIR
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/command_line.h"

namespace {

struct Rgba8 {
  uint8_t r, g, b, a;
};

// Pixels are RGBA bytes in rows from the top. A new sheet is all zeros, so whatever a painter
// skips stays fully transparent.
struct Sheet {
  int w, h;
  std::vector<uint8_t> px;
  Sheet(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 4, 0) {}
  // Overwrites without blending, alpha included. Points off the sheet are dropped, but nothing
  // stops a painter from straying into the next cell of the same sheet.
  void set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &px[(size_t(y) * w + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  bool write(const std::string& path) const { return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0; }
};

// The arithmetic is unsigned so that overflow wraps in a defined way; k picks a separate pattern
// for the same pixel.
uint32_t hash(int x, int y, int k) {
  uint32_t v = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(k) * 83492791u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  return v ^ (v >> 15);
}
// Keeps the low ten bits, so the result runs from 0 to 1 with both ends possible.
float noise(int x, int y, int k) { return float(hash(x, y, k) & 1023) / 1023.0f; }

// Clamping t lets callers pass weights outside 0..1 and keeps each channel between its two ends,
// so the cast to a byte cannot wrap.
Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// ---- portal

void portal(Sheet& s) {
  const Rgba8 dark{54, 46, 66, 255}, stone{118, 108, 132, 255}, light{176, 168, 190, 255};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distances are taken from pixel centres, so the ring is symmetric about the middle of its
      // 32 pixels and d is never zero.
      const float dx = x + 0.5f - 16, dy = y + 0.5f - 16, d = std::sqrt(dx * dx + dy * dy);
      if (d > 15.5f || d < 11.5f) continue;
      // Blocks of the ring: a seam every 30 degrees, lit from the upper left.
      const float a = std::atan2(dy, dx) * 180 / 3.14159265f + 180;
      // The angle was shifted to 0..360 so that fmod stays positive. The first 4 degrees of every
      // 30 are dark, about one pixel at radius 13.5, which gives twelve blocks; the two distance
      // tests darken the rims.
      const bool seam = std::fmod(a, 30.0f) < 4 || d > 14.8f || d < 12.2f;
      // Runs from about 1.07 at the upper left to -0.07 at the lower right; mix clamps the excess.
      const float lit = 0.5f - 0.4f * (dx + dy) / d;
      s.set(x, y, seam ? dark : mix(stone, light, lit + 0.2f * noise(x, y, 1) - 0.1f));
    }
  // The swirl: two arms of a spiral in violet and cyan, fading to the rim.
  const Rgba8 deep{70, 30, 140, 255}, arm{150, 110, 255, 255}, glow{180, 250, 255, 255};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = x + 0.5f - 16, dy = y + 0.5f - 16, d = std::sqrt(dx * dx + dy * dy);
      if (d > 12.5f) continue;
      const float a = std::atan2(dy, dx);
      // Doubling the angle makes two arms, and also hides the jump of atan2 from pi to -pi, since
      // the sine repeats every pi. The distance term bends the arms.
      const float spiral = std::sin(2 * a + d * 0.55f);
      Rgba8 c = mix(deep, arm, spiral * 0.5f + 0.5f);
      if (spiral > 0.85f) c = mix(c, glow, (spiral - 0.85f) * 6);
      if (d < 2.5f) c = glow;
      // Opaque up to radius 9.5, then fading to nothing at 12.5: at d = 11 the alpha is 128.
      c.a = uint8_t(std::lround(255 * std::clamp((12.5f - d) / 3.0f, 0.0f, 1.0f)));
      s.set(32 + x, y, c);
    }
}

// ---- facade decorations

void window(Sheet& s, int ox) {
  const Rgba8 frame{70, 52, 40, 255}, glass{60, 90, 130, 255}, shine{150, 190, 220, 255}, sill{150, 130, 110, 255};
  for (int y = 2; y < 14; ++y)
    for (int x = 3; x < 13; ++x) {
      // Rounds the top corners: rows 2, 3 and 4 keep 4, 6 and 8 pixels, and from row 5 on the full
      // 10 remain.
      const bool arch = y < 5 && std::abs(x + 0.5f - 8) > 2 + (y - 2) * 1.2f;
      if (arch) continue;
      const bool border = x == 3 || x == 12 || y == 13 || x == 8 || y == 8 || (y < 5 && std::abs(x + 0.5f - 8) > 1.4f + (y - 2) * 1.2f);
      s.set(ox + x, y, border ? frame : (x - y > 0 && x - y < 3 ? shine : glass));
    }
  for (int x = 2; x < 14; ++x) s.set(ox + x, 14, sill);
}

void vine(Sheet& s, int ox) {
  const Rgba8 stem{50, 100, 40, 255}, leaf{90, 160, 60, 255}, leafLight{150, 210, 90, 255};
  for (int y = 0; y < 16; ++y) {
    const int x = 8 + int(std::lround(2.5f * std::sin(y * 0.7f)));
    s.set(ox + x, y, stem);
    if (y % 3 == 1) {
      const int side = (y / 3) % 2 ? 1 : -1;
      // Leaves grow on every third row, on alternating sides, with the tip one pixel higher. With
      // this sway they span columns 3 to 13, inside the 16-pixel cell.
      for (int k = 1; k <= 3; ++k) s.set(ox + x + side * k, y - (k == 3 ? 1 : 0), k == 2 ? leafLight : leaf);
      s.set(ox + x + side * 2, y + 1, leaf);
    }
  }
}

void banner(Sheet& s, int ox) {
  const Rgba8 pole{110, 80, 50, 255}, cloth{180, 50, 60, 255}, clothDark{130, 30, 45, 255}, mark{240, 200, 80, 255};
  for (int x = 2; x < 14; ++x) s.set(ox + x, 1, pole);
  for (int y = 2; y < 15; ++y)
    for (int x = 4; x < 12; ++x) {
      const int tail = y - 11;  // a swallow-tail end
      // The notch widens by 1.3 pixels a side per row: 2 pixels are cut from row 12 and 6 from row
      // 13, leaving only the two points.
      if (tail > 0 && std::abs(x + 0.5f - 8) < float(tail) * 1.3f) continue;
      s.set(ox + x, y, (x == 4 || x == 11) ? clothDark : cloth);
    }
  for (int y = 5; y < 10; ++y) s.set(ox + 8, y, mark), s.set(ox + 7, y, mark);
  for (int x = 6; x < 10; ++x) s.set(ox + x, 7, mark);
}

// ---- cloud

void cloud(Sheet& s) {
  // Each puff is centre x, centre y and radius, in pixels.
  const float puffs[][3] = {{9, 10, 6}, {16, 8, 7.5f}, {23, 10, 6}, {13, 11, 5}, {20, 11, 5}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      float best = 0;
      for (const auto& p : puffs) {
        const float dx = x + 0.5f - p[0], dy = y + 0.5f - p[1];
        // 1 at a puff's centre and 0 at its rim; taking the largest merges the puffs into one
        // outline without adding up where they overlap.
        best = std::max(best, 1 - std::sqrt(dx * dx + dy * dy) / p[2]);
      }
      if (best <= 0 || y > 14) continue;
      const float shade = std::clamp((y - 5) / 9.0f, 0.0f, 1.0f);
      Rgba8 c = mix(Rgba8{255, 255, 255, 255}, Rgba8{200, 214, 232, 255}, shade);
      // Only the outer quarter of a puff's radius is see-through, which softens the edge.
      c.a = uint8_t(std::lround(255 * std::min(1.0f, best * 4)));
      s.set(x, y, c);
    }
}

// ---- side-level tiles

struct Look {
  // The order matters: main fills these by position.
  Rgba8 solidDark, solid, solidLight, back, backDark, accent, accentLight;
};

// The row sets both the place on the sheet and the noise seed, while style picks the pattern, so
// two rows of one style would still differ in grain.
void tiles(Sheet& s, int row, const Look& l, int style) {
  const int oy = row * 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // 0 solid block
      Rgba8 c;
      const float n = noise(x, y, row * 7 + 1);
      if (style == 0) {  // crystal cave: faceted rock
        const bool facet = (x + y) % 7 == 0 || (x - y + 16) % 9 == 0;
        // The height term lightens the top row by 0.375 and fades to nothing at the bottom, as if
        // lit from above.
        c = facet ? l.solidDark : mix(l.solid, l.solidLight, n * 0.6f - 0.1f + (15 - y) / 40.0f);
      } else if (style == 1) {  // sunken garden: mossy bricks
        // The upright joint is at x = 15 in the upper course and x = 7 in the lower one, so the
        // bricks stay staggered when tiles repeat.
        const bool mortar = y % 8 == 7 || (x + (y / 8) * 8) % 16 == 15;
        c = mortar ? l.solidDark : mix(l.solid, l.solidLight, n * 0.5f);
        if (y < 3 && n > 0.35f) c = l.accent;  // moss on top
      } else {  // clockwork hall: riveted plates
        const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
        const bool rivet = (x == 2 || x == 13) && (y == 2 || y == 13);
        c = edge ? l.solidDark : rivet ? l.solidLight : mix(l.solid, l.solidLight, n * 0.25f);
      }
      s.set(x, oy + y, c);
      // 1 half ledge: the top half of the block, a lit lip on top
      if (y < 8) s.set(16 + x, oy + y, y == 0 ? l.solidLight : (y == 7 ? l.solidDark : c));
      // 2 back wall: darker, quieter
      Rgba8 b = mix(l.backDark, l.back, noise(x / 2, y / 2, row * 7 + 3) * 0.7f);
      if (style == 2 && (y % 8 == 0)) b = l.backDark;
      s.set(32 + x, oy + y, b);
    }
  // 3 accent: a crystal, a flower, a cog
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
      bool on = false;
      Rgba8 c = l.accent;
      if (style == 0) {
        // A tall diamond centred a pixel below the middle. The y test cuts its tip to a flat top 4
        // pixels wide, and its foot reaches the bottom row.
        on = std::abs(dx) * 2.2f + std::abs(dy - 1) < 9 && y > 2;
        if (dx < 0) c = l.accentLight;
      } else if (style == 1) {
        const float d = std::sqrt(dx * dx + (dy + 2) * (dy + 2));
        on = d < 4.5f || (std::abs(dx) < 1 && y > 8);
        if (d < 1.8f) c = l.accentLight;
        // Comes last so that green wins over the petals: row 9, the lowest of the flower's disc,
        // becomes leaves around the stem.
        if (y > 8) c = Rgba8{60, 120, 50, 255};
      } else {
        const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        // The sine is positive in eight sectors, which makes eight teeth reaching radius 6.6
        // instead of 5. The inner limit leaves a 2 x 2 hole for the axle.
        on = d < 5 + (std::sin(a * 8) > 0 ? 1.6f : 0) && d > 1.5f;
        if (d < 3) c = l.accentLight;
      }
      if (on) s.set(48 + x, row * 16 + y, c);
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  spire::CommandLine cli("fieldart", "Writes the portal, decoration, cloud and side-level tile art.");
  cli.positional("ASSET_DIR", dir, "the assets folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;

  Sheet p(64, 32);
  portal(p);
  Sheet d(48, 16);
  window(d, 0);
  vine(d, 16);
  banner(d, 32);
  Sheet c(32, 16);
  cloud(c);
  Sheet t(64, 48);
  tiles(t, 0, {{40, 30, 70, 255}, {86, 70, 130, 255}, {140, 120, 190, 255}, {34, 28, 56, 255}, {20, 16, 36, 255}, {90, 230, 220, 255}, {200, 255, 250, 255}}, 0);
  tiles(t, 1, {{40, 60, 50, 255}, {90, 110, 90, 255}, {140, 160, 130, 255}, {40, 70, 80, 255}, {24, 44, 54, 255}, {90, 170, 70, 255}, {250, 220, 90, 255}}, 1);
  tiles(t, 2, {{70, 44, 24, 255}, {150, 110, 50, 255}, {220, 180, 90, 255}, {60, 44, 40, 255}, {36, 26, 24, 255}, {190, 120, 40, 255}, {250, 210, 120, 255}}, 2);

  const std::pair<const Sheet*, std::string> outs[] = {{&p, "images/portal.png"}, {&d, "images/decorations.png"},
                                                       {&c, "images/cloud.png"}, {&t, "tilesets/side.png"}};
  for (const auto& [sheet, name] : outs) {
    const std::string path = dir + "/" + name;
    // The PNG writer does not create folders, so images and tilesets must already exist. The first
    // failure ends the run, and sheets written before it stay on disk.
    if (!sheet->write(path)) {
      std::fprintf(stderr, "fieldart: could not write %s\n", path.c_str());
      return 1;
    }
    std::printf("fieldart: wrote %s\n", path.c_str());
  }
  return 0;
}
