#pragma once
// Solid boxes for the cells of a tile layer whose tile asks for a collider (see TileBase): the
// whole cell for Grid, the drawn sprite's rectangle for Sprite. It sits on the object of the
// layer's TilemapRenderer and rebuilds its shapes in the physics step after the layer's tiles
// changed (setCell, refreshTile), so a tile switched to solid blocks from the next step on.
#include "platform/core/ref.h"
#include "platform/physics/collider2d.h"

namespace spire {

class TilemapRenderer;

class TilemapCollider2D : public Behaviour<TilemapCollider2D, Collider2D> {
 public:
  Ref<TilemapRenderer> tilemap;  // found on the object on creation when not set

  void onCreate() override;
  void fixedUpdate(float dt) override;
  // Solid boxes at the last build, for tests and tools.
  int boxCount() const { return boxes_; }

 protected:
  void buildLocal(LocalShapes& out) const override;

 private:
  uint64_t seenVersion_ = ~0ull;
  mutable int boxes_ = 0;
};

}  // namespace spire
