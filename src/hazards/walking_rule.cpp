/*
 * Eases the walking speed from speed.x toward speed.y with the square of the time since the turn.
 */
#include "hazards/walking_rule.h"

#include "platform/math/mathf.h"

namespace spire::walkingRule {

float speedAfter(Vec2 speed, float timeSinceFlip) {
  // For speed (1, 4), 0.5 s gives a weight of 0.75 and a speed of 3.25.
  return mathf::lerp(speed.x, speed.y, 3 * timeSinceFlip * timeSinceFlip);
}

}  // namespace spire::walkingRule
