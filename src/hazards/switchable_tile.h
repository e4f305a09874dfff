#pragma once
// A tile type for tile layers that cycles through a list of sprites, each shown with the same
// collider type: a switch, a gate or a lamp drawn into a map. The layer asks it for each cell's
// data; GetNextSprite moves on to the next sprite, after which the caller refreshes the cells
// that use it (see tileSwitch).
#include <vector>

#include "platform/render/tile_base.h"

namespace spire {

class SwitchableTile : public TileBase {
 public:
  std::vector<Sprite> sprites;
  TileColliderType m_TileColliderType = TileColliderType::Grid;
  int spriteIndex = 0;

  // No transform, white, and with any sprites the current one with the collider type.
  void getTileData(Vec2i cell, TileInfo& data) const override;
  // Advances cyclically and returns the sprite now shown; an empty list gives an empty sprite.
  Sprite GetNextSprite();
};

}  // namespace spire
