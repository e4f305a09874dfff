// Writes the heads-up display's art into assets/images/hud: full and empty hearts, the meter bar
// and its frame, the touch arrows, the goal pennant and the water surface. Drawn from signed
// distance shapes with 4 x 4 supersampling; deterministic, so the PNGs can be rewritten exactly.
//
//   hudgen OUTPUT_DIR
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"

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
  if (!stbi_write_png(path.c_str(), w, h, 4, out.data(), w * 4)) {
    std::fprintf(stderr, "hudgen: could not write %s\n", path.c_str());
    return false;
  }
  return true;
}

// A heart's signed distance (negative inside), tip at the bottom, centred in the unit square.
float heart(float u, float v) {
  const float k = 1.3f;  // the shape spans about 1.2 x 1.1 of its own units
  float x = std::abs((u - 0.5f) * k), y = (v - 0.1f) * k;
  auto len = [](float a, float b) { return std::sqrt(a * a + b * b); };
  float d;
  if (y + x > 1.0f) {
    d = len(x - 0.25f, y - 0.75f) - std::sqrt(2.0f) / 4;
  } else {
    float m = 0.5f * std::max(x + y, 0.0f);
    d = std::sqrt(std::min((x * x + (y - 1) * (y - 1)), (x - m) * (x - m) + (y - m) * (y - m))) * (x - y > 0 ? 1 : -1);
  }
  return d / k;
}

Rgba heartArt(float u, float v, float px, bool full) {
  float d = heart(u, v);
  Rgba out{0, 0, 0, 0};
  // Dark outline, then the body, then a soft highlight.
  out = over(out, {0.18f, 0.05f, 0.08f, cover(d - 0.035f, px)});
  if (full) {
    Rgba body = mix(Rgba{0.95f, 0.25f, 0.3f, 1}, Rgba{0.7f, 0.08f, 0.18f, 1}, clamp01((0.75f - v) * 1.3f));
    body.a = cover(d, px);
    out = over(out, body);
    float hl = std::hypot((u - 0.36f) / 0.1f, (v - 0.62f) / 0.07f) - 1;
    out = over(out, {1, 0.85f, 0.85f, 0.8f * cover(hl * 0.05f, px)});
  } else {
    out = over(out, {0.35f, 0.3f, 0.34f, 0.55f * cover(d, px)});
  }
  return out;
}

// A rounded bar's distance: width w, height h (in unit coordinates), radius r.
float roundedBox(float u, float v, float w, float h, float r) {
  float qx = std::abs(u - 0.5f) - w / 2 + r, qy = std::abs(v - 0.5f) - h / 2 + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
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
  ok &= write((dir / "heart_full.png").string(), 64, 64, [](float u, float v, float px) { return heartArt(u, v, px, true); });
  ok &= write((dir / "heart_empty.png").string(), 64, 64, [](float u, float v, float px) { return heartArt(u, v, px, false); });
  // The meter's frame: a dark stone-edged bar, and the white fill it tints (the scene colours it).
  ok &= write((dir / "meter_frame.png").string(), 256, 32, [](float u, float v, float px) {
    float d = roundedBox(u, v, 1 - 4 * px, 1 - 4 * px, 0.4f * 32 / 256);
    Rgba c{0.12f, 0.11f, 0.16f, 0.85f * cover(d, px)};
    c = over(c, {0.8f, 0.75f, 0.68f, cover(std::abs(d + 1.5f * px) - 1.2f * px, px)});
    return c;
  });
  ok &= write((dir / "meter_fill.png").string(), 256, 32, [](float u, float v, float px) {
    float d = roundedBox(u, v, 1 - 10 * px, 1 - 10 * px, 0.3f * 32 / 256);
    float shine = 0.8f + 0.2f * clamp01((v - 0.3f) * 2.5f);
    return Rgba{shine, shine, shine, cover(d, px)};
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
