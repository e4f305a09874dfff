#include "hazards/rolling_enemy.h"

#include "platform/core/transform.h"

namespace spire {

void rollingEnemy::fixedUpdate(float dt) {
  grounded = isColliding(1);
  rotation = {};
  if (!grounded) {
    currentSpeed = 0;
    return;
  }
  currentSpeed = walkStep(dt, true);
  // Turned the other way while facing left, so it rolls forward both ways; a mirrored tile
  // mirrors the turn along with the walk.
  rotation = {0, 0, -(currentSpeed * dt * rotationSpeed) * (facingRight ? 1.0f : -1.0f)};
  transform().rotate(rotation);
}

}  // namespace spire
