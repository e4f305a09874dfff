/*
 * Steps values toward a target and handles angles that wrap at 360 degrees. The moveTowards family
 * keeps no state, while smoothDamp carries its motion between calls in the caller's velocity, so
 * the same variable must come back each step. Both vector forms of smoothDamp run one template,
 * which limits and tests the vector as a whole, not per component.
 */
#include "platform/math/mathf.h"

#include <limits>

namespace spire::mathf {

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float dist = d.length();
  // The zero test matters when maxDelta is negative: the first test then fails even at the target,
  // and d / dist would divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float dist = d.length();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

// From 350 to 10, fmod gives -340 and adding 360 gives 20; from 10 to 350, 340 becomes -20.
float deltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float roundHalfEven(float v) { return std::nearbyint(v); }  // default FE_TONEAREST mode

int roundToInt(float v) { return static_cast<int>(roundHalfEven(v)); }

namespace {
// Written as a negated comparison so that NaN also counts as unlimited.
bool unlimited(float maxSpeed) {
  return !(maxSpeed > 0.0f) || maxSpeed == std::numeric_limits<float>::infinity();
}
}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates e^-x, the spring's decay over dt.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  if (!unlimited(maxSpeed)) {
    // Limits how far away the target may seem: maxSpeed 10 with smoothTime 0.5 gives at most 5
    // units.
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
  }
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Compares with the unclamped target; reaching or passing it ends the motion there with zero
  // velocity.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0.0f ? (output - originalTo) / dt : 0.0f;
  }
  return output;
}

namespace {
template <class V>
V smoothDampVec(V current, V target, V& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  V originalTo = target;
  if (!unlimited(maxSpeed)) {
    float maxChange = maxSpeed * smoothTime;
    // Scales the whole vector so the limit keeps its direction; clamping each component would bend
    // the path.
    float sq = change.sqrLength();
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  }
  target = current - change;
  V temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * exp;
  V output = target + (change + temp) * exp;
  // Overshoot guard: if the output passed the original target, snap to it.
  V origMinusCurrent = originalTo - current;
  V outMinusOrig = output - originalTo;
  // Positive only when the output lies beyond the target along the line of travel, so sideways
  // drift does not snap.
  if (V::dot(origMinusCurrent, outMinusOrig) > 0.0f) {
    output = originalTo;
    velocity = dt > 0.0f ? (output - originalTo) / dt : V{};
  }
  return output;
}
}  // namespace

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float dt) {
  return smoothDampVec(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt) {
  return smoothDampVec(current, target, velocity, smoothTime, maxSpeed, dt);
}

}  // namespace spire::mathf
