#pragma once
// Draws a tile layer: a grid of cells, each naming a tile sprite. Cell (x, y) covers
// origin + [x * cellSize.x, (x + 1) * cellSize.x] x [y * cellSize.y, (y + 1) * cellSize.y] in
// the object's local space, row 0 being the BOTTOM row. A tile fills its cell's width and keeps its
// aspect ratio upward (taller tiles overhang the row above, as in Tiled).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/tile_base.h"

namespace spire {

class TilemapRenderer : public Behaviour<TilemapRenderer, Renderer> {
 public:
  static constexpr uint32_t kFlipH = 0x80000000u;
  static constexpr uint32_t kFlipV = 0x40000000u;
  static constexpr uint32_t kFlipD = 0x20000000u;  // anti-diagonal: swaps x and y first
  static constexpr uint32_t kIndexMask = 0x1fffffffu;

  std::vector<Sprite> tiles;  // tile index -> sprite; index 0 = empty
  // Tile index -> a tile type whose data the cell shows instead of tiles[index] (null: none).
  std::vector<std::shared_ptr<const TileBase>> tileTypes;
  int width = 0, height = 0;  // cells
  Vec2 cellSize{1, 1};        // world units
  Vec2 origin{0, 0};          // bottom-left corner of cell (0, 0) in local space
  std::vector<uint32_t> cells;  // row-major, row 0 = bottom; tile index | flip bits
  Rgba color = Rgba::white();

  void resize(int w, int h);  // keeps nothing; all cells empty
  uint32_t getCell(int x, int y) const;
  void setCell(int x, int y, uint32_t value);
  const Sprite* tileSprite(int x, int y) const;  // null for empty or unknown tiles
  // What the cell shows and how it collides; an empty cell has an invalid sprite and no collider.
  TileInfo tileData(int x, int y) const;
  // A tile type's data changed for this cell: what reads the layer's tiles (its collider) reads
  // again. Drawing asks every frame anyway.
  void refreshTile(int x, int y);
  // Bumped by every refreshTile and setCell.
  uint64_t tilesVersion() const { return tilesVersion_; }
  // Local-space rectangle of a cell.
  Rect cellBounds(int x, int y) const {
    return {origin.x + x * cellSize.x, origin.y + y * cellSize.y, cellSize.x, cellSize.y};
  }
  void clearAll();

  void draw(DrawList& out, const Camera& camera) override;

 private:
  uint64_t tilesVersion_ = 0;
};

}  // namespace spire
