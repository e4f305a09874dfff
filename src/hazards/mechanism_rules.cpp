/*
 * Stateless arithmetic on plain values: the callers keep positions, speeds and energy between
 * frames and pass them in.
 */
#include "hazards/mechanism_rules.h"

#include <algorithm>
#include <cmath>

namespace spire::mechanismRules {

Vec2 approachSpeed(Vec2 moveSpeed, Vec2 targetSpeed, float smoothing) {
  return targetSpeed + (moveSpeed - targetSpeed) * smoothing;
}

bool riseEnds(Vec2 originalPos, Vec2 position, Vec2 riseSpeed) {
  return (position - originalPos).length() < (position + riseSpeed - originalPos).length();
}

// With fallSpeed (0, -10) and slowRise 0.5 the stop lies 2.5 above the start.
Vec2 riseStop(Vec2 start, Vec2 fallSpeed, float slowRise) { return start - fallSpeed * (slowRise * 0.5f); }

std::optional<float> aimTurn(float dt, float rotationSpeed, bool leftHeld, bool rightHeld, int rotateDir) {
  if (leftHeld == rightHeld) return std::nullopt;
  return dt * rotationSpeed * (leftHeld ? -1.0f : 1.0f) * float(rotateDir);
}

int rotateDirFor(float zAngleDeg) {
  float a = std::fmod(zAngleDeg, 360.0f);
  // fmod keeps the sign of its input, so -90 becomes 270 here and gives 1.
  if (a < 0) a += 360;
  return a > 180 ? 1 : -1;
}

float treadmillFactor(float playerX, float playerScaleX, float millX, float millScaleX, float halfWidth) {
  if ((playerScaleX < 0) != (millScaleX < 0)) return 1;
  const float worldHalf = halfWidth * std::fabs(millScaleX);
  if (!(worldHalf > 0)) return 1;  // a belt of no length cannot hold anyone back
  // For an unmirrored belt at x 10 with worldHalf 2, a player at 9 gets 0.5, at 8 gets 1, and from
  // 10 on the 0.0001 floor.
  const float along = -(playerX - millX) * (millScaleX < 0 ? -1.0f : 1.0f);
  return std::clamp(along / worldHalf, 0.0001f, 1.0f);
}

float treadmillEnergy(float energy, float speed, float speedToEnergy, float decay, float maxEnergy, float dt) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  return std::clamp(energy + speed * speedToEnergy * dt - decay * dt, 0.0f, std::max(maxEnergy, 0.0f));
}

int nextIndex(int index, int count) {
  if (count <= 0) return 0;
  int n = (index + 1) % count;
  // A negative index leaves a negative remainder: -3 with 4 entries gives -2, moved up to 2.
  return n < 0 ? n + count : n;
}

}  // namespace spire::mechanismRules
