/*
 * Shapes are rasterised by testing pixel centres: each supplies a coverage test and a rough
 * normal, and one shared fill picks the tone. Later shapes overwrite earlier ones, so drawing
 * order is depth order. A sheet gives every frame a fresh canvas, outlines it once the drawing is
 * done, then copies it into its column.
 */
#include "raster/sprite.h"

#include <algorithm>
#include <cmath>

namespace raster {

void SpriteCanvas::fill(const std::function<bool(float, float, float&, float&)>& shape, const Tones& t) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float nx = 0, ny = 0;
      if (!shape(x + 0.5f, y + 0.5f, nx, ny)) continue;
      // y grows downward, so the minus sign puts the light at the top left. A circle's top, (0,
      // -1), gives 0.8 and the light tone; its right edge, (1, 0), gives -0.6 and the dark one.
      float lit = -(nx * 0.6f + ny * 0.8f);
      px_[size_t(y) * w_ + x] = lit > 0.45f ? t.light : lit < -0.3f ? t.dark : t.base;
    }
}

void SpriteCanvas::ellipse(float cx, float cy, float rx, float ry, const Tones& t) {
  fill([=](float x, float y, float& nx, float& ny) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    nx = dx;
    ny = dy;
    return dx * dx + dy * dy <= 1;
  }, t);
}

void SpriteCanvas::box(float x0, float y0, float x1, float y1, float r, const Tones& t) {
  fill([=](float x, float y, float& nx, float& ny) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // Distance is measured from an inner box shrunk by r, which rounds the corners; r should not
    // exceed half the shorter side.
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    nx = (x - cx) / hx;
    ny = (y - cy) / hy;
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) <= r;
  }, t);
}

void SpriteCanvas::polygon(const std::vector<std::pair<float, float>>& pts, const Tones& t) {
  float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
  for (auto [x, y] : pts) {
    minx = std::min(minx, x); maxx = std::max(maxx, x);
    miny = std::min(miny, y); maxy = std::max(maxy, y);
  }
  fill([&](float x, float y, float& nx, float& ny) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      // Even-odd rule: each edge crossed to the right of the point flips `in`. The first test also
      // rejects horizontal edges, so the division never meets zero.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    nx = (x - (minx + maxx) / 2) / std::max(1.0f, (maxx - minx) / 2);
    ny = (y - (miny + maxy) / 2) / std::max(1.0f, (maxy - miny) / 2);
    return in;
  }, t);
}

void SpriteCanvas::line(float x0, float y0, float x1, float y1, float width, const Tones& t) {
  fill([=](float x, float y, float& nx, float& ny) {
    float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    // Clamping k to the segment gives round ends, and a zero-length line becomes a dot.
    float k = len2 > 0 ? std::clamp(((x - x0) * vx + (y - y0) * vy) / len2, 0.0f, 1.0f) : 0;
    float dx = x - (x0 + k * vx), dy = y - (y0 + k * vy);
    nx = dx / (width / 2);
    ny = dy / (width / 2);
    return std::sqrt(dx * dx + dy * dy) <= width / 2;
  }, t);
}

void SpriteCanvas::outline(Rgba8 ink) {
  // Ink goes into a copy while the tests read px_, otherwise fresh ink would count as figure and
  // spread.
  std::vector<Rgba8> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (get(x, y).a) continue;
      if (get(x - 1, y).a || get(x + 1, y).a || get(x, y - 1).a || get(x, y + 1).a) out[size_t(y) * w_ + x] = ink;
    }
  px_ = out;
}

void SpriteCanvas::blit(std::vector<uint8_t>& sheet, int sheetW, int ox) const {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Rgba8& c = px_[size_t(y) * w_ + x];
      // Nothing is clipped here: ox + w_ must fit within sheetW, and the sheet needs h_ rows.
      size_t i = (size_t(y) * sheetW + size_t(ox + x)) * 4;
      sheet[i] = c.r; sheet[i + 1] = c.g; sheet[i + 2] = c.b; sheet[i + 3] = c.a;
    }
}

bool writeSpriteSheet(const std::filesystem::path& path, int fw, int fh, const std::vector<SpriteDraw>& draws,
                      Rgba8 ink) {
  // An empty list gives width 0, which writePng refuses.
  const int w = fw * int(draws.size());
  std::vector<uint8_t> sheet(size_t(w) * fh * 4);
  for (size_t i = 0; i < draws.size(); ++i) {
    SpriteCanvas c(fw, fh);
    draws[i](c);
    c.outline(ink);
    c.blit(sheet, w, int(i) * fw);
  }
  return writePng(path.string(), w, fh, 4, sheet.data());
}

}  // namespace raster
