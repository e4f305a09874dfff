#pragma once
// Draws one sprite on its object, tinted by `color`. In tiled mode the sprite repeats at its
// own size over a `size` area (world units, before the object's scale) placed by the sprite's
// pivot; tiles start at the area's bottom-left corner and the last row and column are cut off.
#include "platform/math/vec.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace spire {

enum class SpriteDrawMode { Simple, Tiled };

class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
 public:
  Sprite sprite;
  Rgba color = Rgba::white();
  bool flipX = false, flipY = false;  // mirror about the pivot
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // tiled mode only

  // The drawn area in local space (before the transform).
  Rect localBounds() const;
  void draw(DrawList& out, const Camera& camera) override;
};

}  // namespace spire
