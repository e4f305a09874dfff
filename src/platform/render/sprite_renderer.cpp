/*
 * Turns sprites and tile grids into world-space quads in a DrawList. Both draw methods move local
 * corners through the object's matrix, ask the list for their material's bend and pass each quad
 * to bentQuad after a begin that sets texture, sorting and depth. The sprite renderer emits one
 * quad or a grid of repeats. The tilemap walks its row-major cells, whose values combine a tile
 * index with flip bits, and begins a new item whenever the texture changes.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/tilemap_renderer.h"

namespace spire {

namespace {
constexpr long kMaxTilesPerRenderer = 1 << 16;  // a stray size must not stall the frame

Matrix4x4 worldMatrix(const Transform& t) { return Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale()); }
}  // namespace

// The pivot lies on the local origin, so the corner is minus pivot times size: a 2 x 1 area with
// pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
Rect SpriteRenderer::localBounds() const {
  Vec2 s = drawMode == SpriteDrawMode::Tiled ? size : sprite.size();
  return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::draw(DrawList& out, const Camera& camera) {
  if (!sprite.valid()) return;
  Matrix4x4 m = worldMatrix(transform());
  float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  // Negating a coordinate before the matrix mirrors about the local origin, where the pivot sits.
  // One flip alone also reverses the quad's winding.
  auto P = [&](float x, float y) { return m.multiplyPoint3x4({x * fx, y * fy, 0}); };
  Vec2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
  Rect b = localBounds();
  out.begin(&effectiveMaterial(), sprite.texture.get(), sortingLayer, sortingOrder,
            cameraDepth(camera, transform().position()));
  const CylinderBend bend = out.bendOf(&effectiveMaterial());
  if (drawMode == SpriteDrawMode::Simple) {
    out.bentQuad(bend, P(b.x, b.y), P(b.x + b.width, b.y), P(b.x + b.width, b.y + b.height), P(b.x, b.y + b.height), uv0,
             {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}, color);
  } else {
    Vec2 tile = sprite.size();
    // The item has already begun, so this exit has to end it too. Going on with an empty tile
    // would divide by zero below.
    if (tile.x <= 0 || tile.y <= 0 || b.width <= 0 || b.height <= 0) {
      out.end();
      return;
    }
    // The small slack keeps rounding error from adding a sliver of a tile: a ratio of 3.00001
    // gives 3 tiles, while 2.5 also gives 3, the last one half cut.
    long nx = long(std::ceil(b.width / tile.x - 1e-4f)), ny = long(std::ceil(b.height / tile.y - 1e-4f));
    if (nx * ny > kMaxTilesPerRenderer) {
      debugLog::warning("SpriteRenderer on \"" + object().name() + "\": tiled size needs " +
                        std::to_string(nx * ny) + " tiles; drawing the first " +
                        std::to_string(kMaxTilesPerRenderer));
      // Whole rows are kept from the bottom up: 1000 x 100 tiles become 65536 / 1000 = 65 rows. If
      // a single row is already over the limit, one row remains and is shortened to the limit.
      ny = std::max(1L, kMaxTilesPerRenderer / std::max(nx, 1L));
      nx = std::min(nx, kMaxTilesPerRenderer);
    }
    for (long j = 0; j < ny; ++j)
      for (long i = 0; i < nx; ++i) {
        float x0 = b.x + i * tile.x, y0 = b.y + j * tile.y;
        float x1 = std::min(x0 + tile.x, b.x + b.width), y1 = std::min(y0 + tile.y, b.y + b.height);
        // Cut tiles keep the part of the sprite nearest their bottom-left corner.
        float u1 = uv0.x + (uv1.x - uv0.x) * (x1 - x0) / tile.x;
        // Shrinking the uv span along with the tile crops the image instead of squeezing it: a
        // tile cut to half its height uses half of the v range.
        float v1 = uv0.y + (uv1.y - uv0.y) * (y1 - y0) / tile.y;
        out.bentQuad(bend, P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1), uv0, {u1, uv0.y}, {u1, v1}, {uv0.x, v1}, color);
      }
  }
  out.end();
}

// Old contents are dropped, since under a new width the same index would mean another cell.
// Negative sizes become 0.
void TilemapRenderer::resize(int w, int h) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  cells.assign(size_t(width) * height, 0);
}

// Returns the raw value with its flip bits. Cell (2, 1) of a map 5 wide is index 7; positions
// outside the map, or past the end of a shorter cells list, read as 0.
uint32_t TilemapRenderer::getCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  size_t i = size_t(y) * width + x;
  return i < cells.size() ? cells[i] : 0;
}

void TilemapRenderer::setCell(int x, int y, uint32_t value) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Brings cells to the grid's size first, so the write below stays in range when the two
  // disagree.
  if (cells.size() != size_t(width) * height) cells.resize(size_t(width) * height, 0);
  cells[size_t(y) * width + x] = value;
  ++tilesVersion_;
}

// A tile type at the index takes precedence over the plain sprite with the same index. Index 0, or
// one beyond both lists, leaves the default TileInfo.
TileInfo TilemapRenderer::tileData(int x, int y) const {
  TileInfo info;
  uint32_t idx = getCell(x, y) & kIndexMask;
  if (idx == 0) return info;
  if (idx < tileTypes.size() && tileTypes[idx]) {
    tileTypes[idx]->getTileData({x, y}, info);
    return info;
  }
  if (idx < tiles.size()) info.sprite = tiles[idx];
  return info;
}

void TilemapRenderer::refreshTile(int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  ++tilesVersion_;
}

// Looks only at plain sprites, not at tile types. The pointer leads into tiles, so it holds only
// while that list is unchanged.
const Sprite* TilemapRenderer::tileSprite(int x, int y) const {
  uint32_t idx = getCell(x, y) & kIndexMask;
  if (idx == 0 || idx >= tiles.size() || !tiles[idx].valid()) return nullptr;
  return &tiles[idx];
}

void TilemapRenderer::clearAll() { std::fill(cells.begin(), cells.end(), 0); }

void TilemapRenderer::draw(DrawList& out, const Camera& camera) {
  if (width <= 0 || height <= 0) return;
  Matrix4x4 m = worldMatrix(transform());
  float depth = cameraDepth(camera, transform().position());
  Texture* current = nullptr;
  bool open = false;
  const CylinderBend bend = out.bendOf(&effectiveMaterial());
  // The smaller count guards against reading past a short cells list and ignores surplus cells.
  size_t n = std::min(cells.size(), size_t(width) * height);
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = cells[i];
    uint32_t idx = v & kIndexMask;
    if (idx == 0) continue;
    int x = int(i % size_t(width)), y = int(i / size_t(width));
    TileInfo typed;
    const bool isTyped = idx < tileTypes.size() && tileTypes[idx];
    if (isTyped) tileTypes[idx]->getTileData({x, y}, typed);
    else if (idx >= tiles.size() || !tiles[idx].valid()) continue;
    const Sprite& s = isTyped ? typed.sprite : tiles[idx];
    if (!s.valid()) continue;
    const Rgba tint = isTyped ? Rgba{color.r * typed.color.r, color.g * typed.color.g, color.b * typed.color.b,
                                     color.a * typed.color.a}
                              : color;
    // Only consecutive tiles share an item: textures in the order A, B, A make three items.
    if (!open || s.texture.get() != current) {
      current = s.texture.get();
      out.begin(&effectiveMaterial(), current, sortingLayer, sortingOrder, depth);
      open = true;
    }
    float x0 = origin.x + x * cellSize.x, y0 = origin.y + y * cellSize.y, x1 = x0 + cellSize.x;
    float y1 = y0 + cellSize.x * s.rect.height / s.rect.width;
    // A non-square sprite keeps its proportions and may reach past its cell: 16 x 32 pixels in a
    // cell 1 wide is drawn 2 high. A square sprite fills the cell exactly, even when the cell is
    // not square.
    if (std::fabs(s.rect.height - s.rect.width) < 1e-3f) y1 = y0 + cellSize.y;
    Vec2 a = s.uvMin(), b = s.uvMax();
    // Corner uvs: bottom-left, bottom-right, top-right, top-left.
    Vec2 uv[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    // Tiled's order: diagonal (a transpose in image space, which swaps the bottom-left and
    // top-right corners), then horizontal, then vertical.
    if (v & kFlipD) std::swap(uv[0], uv[2]);
    // Order matters when flags combine: diagonal then horizontal gives a quarter turn clockwise,
    // with the image's top-left corner ending at the top-right.
    if (v & kFlipH) {
      std::swap(uv[0], uv[1]);
      std::swap(uv[2], uv[3]);
    }
    if (v & kFlipV) {
      std::swap(uv[0], uv[3]);
      std::swap(uv[1], uv[2]);
    }
    out.bentQuad(bend, m.multiplyPoint3x4({x0, y0, 0}), m.multiplyPoint3x4({x1, y0, 0}), m.multiplyPoint3x4({x1, y1, 0}),
                 m.multiplyPoint3x4({x0, y1, 0}), uv[0], uv[1], uv[2], uv[3], tint);
  }
  if (open) out.end();
}

}  // namespace spire
