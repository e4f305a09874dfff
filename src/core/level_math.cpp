/*
 * Pure arithmetic on the arguments: levelHeight's result bounds clampedHeight, whose result drives
 * the water step.
 */
#include "core/level_math.h"

#include <algorithm>
#include <cmath>

namespace spire::levelRules {

float levelHeight(float topHeight, float startingHeight) {
  // Top 137 and start 20 leave 117, which floors to 110.
  return std::max(0.0f, std::floor((topHeight - startingHeight) / 10) * 10);
}

float clampedHeight(float y, float startingHeight, float levelHeight) {
  // std::clamp needs ordered bounds, hence the inner max.
  return std::clamp(y - startingHeight, 0.0f, std::max(0.0f, levelHeight));
}

bool belowWater(float height, float waterHeight) { return height <= waterHeight + underWaterMargin; }

float risenWater(float waterHeight, float height, float waterSpeed, float dt) {
  waterHeight += dt * (waterSpeed + height / 1000);
  if (height - waterHeight > 35) waterHeight += 3 * waterSpeed * dt;
  // Measured after the steps above; beyond 100 the total rate is 14 * waterSpeed + height / 1000.
  if (height - waterHeight > 100) waterHeight += 10 * waterSpeed * dt;
  return waterHeight;
}

int finalScore(int score, float maxHeight) { return score + static_cast<int>(std::trunc(maxHeight)); }

}  // namespace spire::levelRules
