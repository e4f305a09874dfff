#include "hazards/rolling_enemy.h"

#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

void rollingEnemy::fixedUpdate(float dt) {
  rotation = {};
  currentSpeed = walkStep(dt, true, grounded);
  if (!grounded) return;
  // Turned the other way while facing left, so it rolls forward both ways; a mirrored tile
  // mirrors the turn along with the walk.
  rotation = {0, 0, -(currentSpeed * dt * rotationSpeed) * (facingRight ? 1.0f : -1.0f)};
  if (Rigidbody2D* body = kinematicBody()) {
    // The body turns in the world, where a mirrored tile reverses the turn.
    const bool mirroredParent = transform().lossyScale().x * transform().localScale().x < 0;
    body->moveRotation(body->rotation() + (mirroredParent ? -rotation.z : rotation.z));
  } else {
    transform().rotate(rotation);
  }
}

}  // namespace spire
