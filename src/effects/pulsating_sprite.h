#pragma once
// Pulses a sprite's transparency: every frame the colour is the sprite's own colour blended
// toward the same colour with alpha 0 by sin(game time * speed) + amplitude.x + amplitude.y,
// clamped to [0, 1]. With amplitude (0, 0) it shows its own colour for half of each cycle.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class SpriteRenderer;

class pulsatingSprite : public Behaviour<pulsatingSprite> {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  float speed = 2;  // radians per second
  Vec2 amplitude{0, 0};
  Rgba spriteColor;        // taken before the first frame
  Rgba spriteTransparent;  // the same with alpha 0

  void start() override;
  void update(float dt) override;
};

}  // namespace spire
