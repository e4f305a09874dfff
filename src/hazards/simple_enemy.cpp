#include "hazards/simple_enemy.h"

namespace spire {

void simpleEnemy::fixedUpdate(float dt) {
  grounded = isColliding(1);
  currentSpeed = grounded ? walkStep(dt, false) : 0;
}

}  // namespace spire
