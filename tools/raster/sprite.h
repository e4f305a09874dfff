#pragma once
// The shaded-shape canvas the sprite generators (playergen, creaturegen) draw characters with:
// shapes lit from the top left in three tones, a dark outline so a figure reads at phone size,
// and sheets of equal frames in a row.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "raster/raster.h"

namespace raster {

// Three tones per material: highlight, base, shadow.
struct Tones {
  Rgba8 light, base, dark;
};

class SpriteCanvas {
 public:
  SpriteCanvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgba8 get(int x, int y) const { return inside(x, y) ? px_[size_t(y) * w_ + x] : Rgba8{}; }
  void set(int x, int y, Rgba8 c) {
    if (inside(x, y)) px_[size_t(y) * w_ + x] = c;
  }

  // Fills where `shape` holds, shaded by the normal it reports: light from the top left.
  void fill(const std::function<bool(float, float, float&, float&)>& shape, const Tones& t);
  void ellipse(float cx, float cy, float rx, float ry, const Tones& t);
  // A box with rounded corners of radius r.
  void box(float x0, float y0, float x1, float y1, float r, const Tones& t);
  // A convex or concave polygon, shaded by position within its bounds.
  void polygon(const std::vector<std::pair<float, float>>& pts, const Tones& t);
  void line(float x0, float y0, float x1, float y1, float width, const Tones& t);
  // Paints `ink` around everything drawn so far (4-neighbours), so the figure reads on any tile.
  void outline(Rgba8 ink);
  // Copies this canvas into an RGBA sheet sheetW pixels wide at column offset ox.
  void blit(std::vector<uint8_t>& sheet, int sheetW, int ox) const;

 private:
  int w_, h_;
  std::vector<Rgba8> px_;
};

using SpriteDraw = std::function<void(SpriteCanvas&)>;

// Draws each frame on its own fw x fh canvas, outlines it in `ink` and writes them in a row.
bool writeSpriteSheet(const std::filesystem::path& path, int fw, int fh, const std::vector<SpriteDraw>& draws,
                      Rgba8 ink);

}  // namespace raster
