/*
 * Gives each solid cell of a tilemap one box, built anew when the physics step finds that the
 * renderer's tile version has moved on.
 */
#include "platform/tiled/tilemap_collider.h"

#include "platform/core/scene_object.h"
#include "platform/render/tilemap_renderer.h"

namespace spire {

void TilemapCollider2D::onCreate() {
  if (!tilemap)
    if (auto* r = object().getComponent<TilemapRenderer>()) tilemap = Ref<TilemapRenderer>(r);
  // Noted before the first build, so the next step doesn't rebuild unchanged tiles.
  if (auto* r = tilemap.get()) seenVersion_ = r->tilesVersion();
  shapeChanged();
}

void TilemapCollider2D::fixedUpdate(float) {
  auto* r = tilemap.get();
  if (!r || r->tilesVersion() == seenVersion_) return;
  seenVersion_ = r->tilesVersion();
  shapeChanged();
}

void TilemapCollider2D::buildLocal(LocalShapes& out) const {
  boxes_ = 0;
  auto* r = tilemap.get();
  if (!r) return;
  const Vec2 o = offset();
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const TileInfo info = r->tileData(x, y);
      if (info.colliderType == TileColliderType::None) continue;
      Rect b = r->cellBounds(x, y);
      if (info.colliderType == TileColliderType::Sprite) {
        if (!info.sprite.valid()) continue;
        // Keeps the sprite's proportions at the cell's width: a cell 1 wide with a 100 x 150
        // sprite gets a box 1.5 high.
        b.height = b.width * info.sprite.rect.height / info.sprite.rect.width;
      }
      const float x0 = b.x + o.x, y0 = b.y + o.y, x1 = x0 + b.width, y1 = y0 + b.height;
      out.convex.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
      ++boxes_;
    }
}

}  // namespace spire
