// Writes the treasure sprite sheet (treasure.png): a coin and a gem for grid treasure (16 px
// each) and a gem cluster and a coin pile for big treasure, on one 64 x 32 sheet (y down):
//   x 0..15, y 0..15: coin      x 16..31, y 0..15: gem
//   x 0..31, y 16..31: gem cluster      x 32..63, y 0..31: coin pile
// Pixel art drawn from shapes with a fixed light from the upper left, so it reads on the dark
// tower backdrops and stays crisp under point sampling.
//
//   treasuregen OUTPUT.png

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

using raster::Rgba8;

constexpr int kW = 64, kH = 32;

struct Sheet {
  std::vector<uint8_t> px = std::vector<uint8_t>(size_t(kW) * kH * 4, 0);
  void set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    uint8_t* p = &px[(size_t(y) * kW + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  Rgba8 get(int x, int y) const {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return {0, 0, 0, 0};
    const uint8_t* p = &px[(size_t(y) * kW + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// A coin seen slightly from above: an ellipse of gold with a dark rim, a raised inner ring and a
// glint. (cx, cy) is the centre, rx, ry the radii in pixels.
void coin(Sheet& s, float cx, float cy, float rx, float ry) {
  const Rgba8 rim{120, 72, 18, 255}, dark{196, 132, 30, 255}, gold{240, 186, 52, 255}, light{255, 232, 140, 255};
  for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
    for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry, d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) continue;
      Rgba8 c;
      if (d > 0.82f) c = rim;
      else {
        // Lit from the upper left; the inner ring catches light on its lower right edge.
        const float lit = 0.5f - 0.35f * (dx + dy);
        c = mix(dark, gold, std::clamp(lit + 0.3f, 0.0f, 1.0f));
        if (d > 0.5f && d < 0.62f) c = (dx + dy > 0) ? light : dark;
      }
      s.set(x, y, c);
    }
  // The glint: two pixels on the upper left of the face.
  s.set(int(cx - rx * 0.45f), int(cy - ry * 0.4f), light);
  s.set(int(cx - rx * 0.45f) + 1, int(cy - ry * 0.4f), light);
  s.set(int(cx - rx * 0.45f), int(cy - ry * 0.4f) + 1, light);
}

// A cut gem: a flat table on top, a crown of light facets, a pavilion narrowing to a point.
// (cx, top) is the top centre; half the width w, crown height hc, pavilion height hp.
void gem(Sheet& s, float cx, float top, float w, float hc, float hp, Rgba8 base) {
  auto shade = [&](float f) {
    auto c = [f](uint8_t v) { return uint8_t(std::clamp(v * f, 0.0f, 255.0f)); };
    return Rgba8{c(base.r), c(base.g), c(base.b), 255};
  };
  const Rgba8 outline = shade(0.35f), table = shade(1.45f), crownL = shade(1.2f), crownR = shade(0.95f),
              pavL = shade(0.8f), pavR = shade(0.55f), glint{255, 255, 255, 255};
  const float girdle = top + hc, tip = girdle + hp;
  for (int y = int(top); y <= int(tip); ++y)
    for (int x = int(cx - w - 1); x <= int(cx + w + 1); ++x) {
      const float fx = x + 0.5f - cx, fy = y + 0.5f;
      float half;
      if (fy <= girdle) half = w * (0.6f + 0.4f * (fy - top) / hc);  // the crown widens to the girdle
      else half = w * (1 - (fy - girdle) / hp);                       // the pavilion narrows to the tip
      if (std::abs(fx) > half) continue;
      Rgba8 c;
      if (std::abs(fx) > half - 1 || fy < top + 1) c = outline;
      else if (fy <= girdle) c = std::abs(fx) < w * 0.35f && fy < top + hc * 0.6f ? table : fx < 0 ? crownL : crownR;
      else c = fx < -half * 0.3f ? pavL : fx > half * 0.3f ? pavR : shade(0.7f);
      s.set(x, y, c);
    }
  s.set(int(cx - w * 0.3f), int(top + 2), glint);
  s.set(int(cx - w * 0.3f) + 1, int(top + 2), glint);
  s.set(int(cx - w * 0.3f), int(top + 3), glint);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("treasuregen", "Writes the treasure sprite sheet.");
  cli.positional("OUTPUT", out, "PNG file to write");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  Sheet s;
  coin(s, 8, 8, 6.5f, 6.5f);                           // the coin, face on
  gem(s, 24, 2, 6.5f, 4.5f, 8, {60, 200, 170, 255});   // an emerald
  // The coin pile: coins lying flat, stacked back to front.
  const float pile[][2] = {{40, 26}, {50, 27}, {57, 25}, {45, 22}, {54, 21}, {49, 16}, {42, 17}};
  for (const auto& p : pile) coin(s, p[0], p[1], 5.5f, 3.2f);
  coin(s, 52, 10, 5, 5);  // one standing on top
  // The gem cluster below the coin and gem: three gems, the middle one largest.
  gem(s, 6, 22, 4, 3, 6, {220, 60, 80, 255});
  gem(s, 26, 21, 4, 3, 6, {80, 120, 240, 255});
  gem(s, 16, 16, 6, 4, 10, {60, 200, 170, 255});
  if (!raster::writePng(out, kW, kH, 4, s.px.data())) return 1;
  std::printf("treasuregen: wrote %s\n", out.c_str());
  return 0;
}
