/*
 * Fades a sprite in and out between two colours captured in start, which update then blends by
 * game time.
 */
#include "effects/pulsating_sprite.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/sprite_renderer.h"

namespace spire {

void pulsatingSprite::start() {
  if (!spriteRenderer) return;
  spriteColor = spriteRenderer->color;
  spriteTransparent = spriteColor;
  spriteTransparent.a = 0;
}

void pulsatingSprite::update(float) {
  if (!spriteRenderer) return;
  // An amplitude sum of 1 gives 0 to 2 before clamping, so the sprite is invisible for half of
  // each cycle.
  float t = static_cast<float>(std::sin(world().time().time * speed)) + amplitude.x + amplitude.y;
  spriteRenderer->color = mathf::lerp(spriteColor, spriteTransparent, mathf::clamp01(t));
}

}  // namespace spire
