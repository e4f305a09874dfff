#pragma once
// Scalar helpers whose exact behaviour the game's feel depends on.
#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"

namespace spire::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

template <class T>
constexpr T clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Rgba lerp(Rgba a, Rgba b, float t) { return a + (b - a) * clamp01(t); }
// Where t lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) {
  return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}
float moveTowards(float current, float target, float maxDelta);
Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates angles in degrees the shorter way round.
float lerpAngle(float a, float b, float t);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float roundHalfEven(float v);
int roundToInt(float v);
// The C-style remainder: the result takes the sign of the dividend (fmod(-3, 2) == -1).
inline float signedRemainder(float a, float b) { return std::fmod(a, b); }
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Two-argument arctangent in degrees with x as the first argument: (0, 1) -> 0, (1, 0) -> 90,
// negative x gives a negative angle.
inline float atan2XFirstDeg(float x, float y) { return std::atan2(x, y) * kRad2Deg; }

// The critically damped spring of Game Programming Gems 4 (1.10), with an overshoot guard.
// `velocity` is the caller's state, updated in place. maxSpeed <= 0 or infinity means unlimited.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt);
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float dt);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt);

}  // namespace spire::mathf
