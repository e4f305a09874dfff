#include "hazards/switchable_tile.h"

#include "hazards/mechanism_rules.h"

namespace spire {

void SwitchableTile::getTileData(Vec2i, TileInfo& data) const {
  data.color = Rgba::white();
  data.sprite = {};
  data.colliderType = TileColliderType::None;
  if (sprites.empty()) return;
  const int i = spriteIndex >= 0 && size_t(spriteIndex) < sprites.size() ? spriteIndex : 0;
  data.sprite = sprites[size_t(i)];
  data.colliderType = m_TileColliderType;
}

Sprite SwitchableTile::GetNextSprite() {
  // An empty list has no next sprite: the modulo of the count would divide by zero.
  if (sprites.empty()) return {};
  spriteIndex = mechanismRules::nextIndex(spriteIndex, int(sprites.size()));
  return sprites[size_t(spriteIndex)];
}

}  // namespace spire
