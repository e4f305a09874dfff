/*
 * Passes each physics step to walkStep and keeps the speed it returns.
 */
#include "hazards/simple_enemy.h"

namespace spire {

void simpleEnemy::fixedUpdate(float dt) {
  currentSpeed = walkStep(dt, false, grounded);
}

}  // namespace spire
