// Writes the heads-up display's art into assets/images/hud: full and empty hearts, the meter bar
// and its frame, the touch arrows, the goal pennant and the water surface. Drawn from signed
// distance shapes with 4 x 4 supersampling; deterministic, so the PNGs can be rewritten exactly.
//
//   hudgen OUTPUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

struct Rgba {
  float r, g, b, a;
};
Rgba mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float cover(float d, float px) { return clamp01(0.5f - d / px); }  // inside where d < 0

// Alpha-composites `top` over `base`.
Rgba over(Rgba base, Rgba top) {
  float a = top.a + base.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float t, float b) { return (t * top.a + b * base.a * (1 - top.a)) / a; };
  return {ch(top.r, base.r), ch(top.g, base.g), ch(top.b, base.b), a};
}

using Shader = std::function<Rgba(float u, float v, float px)>;  // u, v in 0..1, v up; px = one pixel

bool write(const std::string& path, int w, int h, const Shader& f) {
  std::vector<uint8_t> out(size_t(w) * h * 4);
  const int ss = 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          float u = (x + (sx + 0.5f) / ss) / w, v = 1 - (y + (sy + 0.5f) / ss) / h;
          Rgba c = f(u, v, 1.0f / std::min(w, h));
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      uint8_t* p = &out[(size_t(y) * w + x) * 4];
      float inv = a > 0 ? 1 / a : 0;
      p[0] = uint8_t(std::lround(clamp01(r * inv) * 255));
      p[1] = uint8_t(std::lround(clamp01(g * inv) * 255));
      p[2] = uint8_t(std::lround(clamp01(b * inv) * 255));
      p[3] = uint8_t(std::lround(clamp01(a / (ss * ss)) * 255));
    }
  if (!raster::writePng(path, w, h, 4, out.data())) return false;
  return true;
}

// Pixel art: one colour per pixel, (0, 0) at the top left.
bool writePixels(const std::string& path, int w, int h, const std::function<Rgba(int x, int y)>& f) {
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba c = f(x, y);
      uint8_t* p = &out[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(std::lround(clamp01(c.r) * 255));
      p[1] = uint8_t(std::lround(clamp01(c.g) * 255));
      p[2] = uint8_t(std::lround(clamp01(c.b) * 255));
      p[3] = uint8_t(std::lround(clamp01(c.a) * 255));
    }
  if (!raster::writePng(path, w, h, 4, out.data())) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("hudgen", "Writes the heads-up display's images into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir = out;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  // Hearts as 13 x 12 pixel art: o outline, # body, + its shade, * highlight; the empty heart
  // keeps the outline over a dim well.
  static const char* kHeart[12] = {
      "..ooo...ooo..", ".o*##o.o###o.", "o*####o#####o", "o*##########o", "o###########o", "o##########+o",
      ".o########+o.", "..o######+o..", "...o####+o...", "....o##+o....", ".....o+o.....", "......o......"};
  for (bool full : {true, false})
    ok &= writePixels((dir / (full ? "heart_full.png" : "heart_empty.png")).string(), 13, 12, [full](int x, int y) -> Rgba {
      switch (kHeart[y][x]) {
        case 'o': return {0.2f, 0.05f, 0.09f, 1};
        case '#': return full ? Rgba{0.9f, 0.2f, 0.27f, 1} : Rgba{0.3f, 0.26f, 0.3f, 0.75f};
        case '+': return full ? Rgba{0.62f, 0.08f, 0.2f, 1} : Rgba{0.22f, 0.19f, 0.23f, 0.75f};
        case '*': return full ? Rgba{1, 0.78f, 0.76f, 1} : Rgba{0.4f, 0.36f, 0.4f, 0.75f};
        default: return {0, 0, 0, 0};
      }
    });
  // The meter's frame and fill as pixel art (drawn at a whole number of screen pixels per pixel):
  // a 64 x 8 bar with a dark outline, a pale stone rim and a dark well, and the white fill the
  // scene tints, which spans the whole well (60 x 4 inside a 2-pixel border) edge to edge, so its
  // fill amount is the share of the well that is lit.
  ok &= writePixels((dir / "meter_frame.png").string(), 64, 8, [](int x, int y) -> Rgba {
    const int w = 64, h = 8;
    const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
    if (corner) return {0, 0, 0, 0};
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return {0.07f, 0.06f, 0.09f, 1};
    if (x == 1 || y == 1 || x == w - 2 || y == h - 2) {
      const bool lit = y == 1 || x == 1;  // light from the upper left
      return lit ? Rgba{0.86f, 0.82f, 0.74f, 1} : Rgba{0.55f, 0.51f, 0.47f, 1};
    }
    return {0.1f, 0.09f, 0.14f, 0.9f};
  });
  ok &= writePixels((dir / "meter_fill.png").string(), 4, 4, [](int, int y) -> Rgba {
    const float shade[4] = {1.0f, 0.9f, 0.8f, 0.68f};  // a bright top row, darker below
    return {shade[y], shade[y], shade[y], 1};
  });
  // Touch arrows: a pale chevron on a translucent dark disc.
  for (int side = 0; side < 2; ++side) {
    std::string name = side == 0 ? "touch_left.png" : "touch_right.png";
    ok &= write((dir / name).string(), 128, 128, [side](float u, float v, float px) {
      if (side == 0) u = 1 - u;
      float disc = std::hypot(u - 0.5f, v - 0.5f) - 0.46f;
      Rgba c{0.08f, 0.08f, 0.12f, 0.45f * cover(disc, px)};
      c = over(c, {1, 1, 1, 0.35f * cover(std::abs(disc) - 0.012f, px)});
      // Chevron pointing right: two thick strokes meeting at (0.62, 0.5).
      auto seg = [](float x, float y, float ax, float ay, float bx, float by) {
        float dx = bx - ax, dy = by - ay;
        float t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
        return std::hypot(x - ax - t * dx, y - ay - t * dy);
      };
      float ch = std::min(seg(u, v, 0.42f, 0.7f, 0.62f, 0.5f), seg(u, v, 0.42f, 0.3f, 0.62f, 0.5f)) - 0.055f;
      c = over(c, {0.98f, 0.95f, 0.88f, 0.9f * cover(ch, px)});
      return c;
    });
  }
  // The goal marker at the top height: a pennant on a pole.
  ok &= write((dir / "goal_flag.png").string(), 64, 128, [](float u, float v, float px) {
    float x = u * 0.5f, y = v;  // 64 x 128: x spans 0..0.5 in height units
    Rgba c{0, 0, 0, 0};
    float pole = std::max(std::abs(x - 0.1f) - 0.012f, std::abs(y - 0.5f) - 0.48f);
    c = over(c, {0.35f, 0.28f, 0.22f, cover(pole, px * 0.5f)});
    float fx = (x - 0.112f) / 0.36f, fy = y - 0.86f + 0.02f * std::sin(fx * 7);
    float flag = std::max(std::max(-fx, fx - 1), std::abs(fy) - 0.1f * (1 - fx));
    c = over(c, {0.95f, 0.78f, 0.2f, cover(flag * 0.36f, px * 0.5f)});
    return c;
  });
  // The water surface: a foamy crest over translucent blue, tiling sideways. Its bottom row is the
  // colour of the deep water body that the scene draws below it.
  ok &= write((dir / "water.png").string(), 128, 32, [](float u, float v, float px) {
    float crest = 0.72f + 0.08f * std::sin(u * 6.2831853f * 2) + 0.04f * std::sin(u * 6.2831853f * 5 + 1);
    if (v > crest + 4 * px) return Rgba{0, 0, 0, 0};
    float depth = clamp01((crest - v) / 0.7f);
    Rgba c = mix(Rgba{0.4f, 0.8f, 0.95f, 0.7f}, Rgba{0.1f, 0.32f, 0.58f, 0.78f}, depth);
    c.a *= cover(v - crest, px);
    float foam = cover(std::abs(v - crest + 0.06f) - 0.05f, px);
    c = over(c, {0.92f, 0.98f, 1, 0.9f * foam});
    return c;
  });
  return ok ? 0 : 1;
}
