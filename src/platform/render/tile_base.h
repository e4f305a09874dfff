#pragma once
// A tile type: a tile whose look and collider a tile layer asks of it for each cell, instead of
// a fixed sprite, so one tile can change what it shows (a switch, a block that toggles). Shared
// by every cell that names its index; each cell asks with its own coordinates.
#include "platform/math/vec.h"
#include "platform/render/sprite.h"

namespace spire {

// What collider a cell of the tile gets: none, the drawn sprite's rectangle, or the whole cell.
enum class TileColliderType { None, Sprite, Grid };

struct TileInfo {
  Sprite sprite;  // invalid: the cell draws nothing
  Rgba color = Rgba::white();
  TileColliderType colliderType = TileColliderType::None;
};

class TileBase {
 public:
  virtual ~TileBase() = default;
  virtual void getTileData(Vec2i cell, TileInfo& data) const = 0;
};

}  // namespace spire
