#pragma once
// The player controller's timing and force rules as plain functions, so that the component in
// player_movement.h stays a thin layer of state and physics calls on top of them. Times are game
// time (scaled seconds since start); a press time of 0 or less means "not held".
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/math/mathf.h"
#include "platform/math/vec.h"

namespace spire::movementRules {

// The hold time of an input pressed at (back-dated) game time `pressTime`. Press times can lie
// in the future after a ground pound, so the result can be negative.
inline float holdTime(float pressTime, double now) {
  return pressTime <= 0 ? 0.0f : float(now - double(pressTime));
}

// A press on the side the character already faces starts with this much hold time credited, so
// a tap there jumps at once.
inline float preCharge(bool pressedRight, bool facingRight, float sameDirectionCharge, float jumpChargeTime) {
  return pressedRight == facingRight ? sameDirectionCharge * jumpChargeTime : 0.0f;
}

// An input counts as charged after jumpChargeTime on the ground and jumpChargeTime squared in the
// air (0.25 s with the default 0.5 s): charging in the air must be quick to matter before landing.
inline bool charging(float hold, float jumpChargeTime, bool grounded) {
  return hold > jumpChargeTime * (grounded ? 1.0f : jumpChargeTime);
}

// Holding on the ground for too long cancels the jump, unless a super charge or super jump owns
// the inputs; while waiting for input it also frees the player.
inline bool cancelsJump(float holdLeft, float holdRight, float cancelJumpTime, bool grounded,
                        bool pauseBeforeInput, bool superCharging, bool superJump) {
  return (holdLeft > cancelJumpTime || holdRight > cancelJumpTime) && grounded &&
         (pauseBeforeInput || (!superCharging && !superJump));
}

// Whether releasing an input held for `hold` seconds asks for a jump.
inline bool releaseJumps(float hold, float jumpChargeTime, bool superCharging, bool cancelJump) {
  return hold > jumpChargeTime && (superCharging || !cancelJump);
}

// The stick crossing the 0.5 threshold acts as a press or release of a side. A jump from one
// side to the other within a frame crosses nothing and so does nothing.
struct StickCall {
  bool down = false;   // press (true) or release (false)
  bool right = false;  // which side
};
inline std::optional<StickCall> stickEdge(float h, float last) {
  if (std::fabs(h) > 0.5f && std::fabs(last) <= 0.5f) return StickCall{true, h > 0};
  if (std::fabs(h) <= 0.5f && std::fabs(last) > 0.5f) return StickCall{false, last > 0};
  return std::nullopt;
}

// A jump sets the coyote timer to 100 ("just jumped"); that mark decays by 200 per second and
// stops at or below 10, so landing soon after a jump never restores coyote time.
inline constexpr float kJustJumped = 100;
inline float decayJumpMark(float coyoteTimer, float dt) {
  return coyoteTimer > 10 ? coyoteTimer - 200 * dt : coyoteTimer;
}

// Share of the normal jump that goes up rather than forward, from how long the crouch lasted:
// a tap (0.2) gives a long flat jump, a crouch of 0.4 x charge time or more a straight one.
inline float jumpShare(double now, float crouchStart, float jumpChargeTime) {
  return mathf::clamp01(float(now - double(crouchStart)) / jumpChargeTime + 0.2f);
}
inline Vec2 jumpForce(float force, float xScale, float share) {
  return {force * xScale * (1 - share), force + (force / 3) * share * share};
}

// Upward force factor of the n-th wall jump from walls on the same side: 1, 1, 0.8, 0.2, 0, ...
// so one wall cannot be climbed on its own.
inline float wallJumpLift(int repeatedWalljumps) {
  int n = std::max(0, repeatedWalljumps - 1);
  return std::max(0.0f, 1.0f - 0.2f * float(n * n));
}

// The slow-down of a wall slide, from the time already spent sliding.
inline float wallSlideFactor(float wallPerchTime, Vec2 wallFallSpeed) {
  return mathf::lerp(wallFallSpeed.x, wallFallSpeed.y, wallPerchTime * 0.5f - 0.1f);
}

// Landing while charging both inputs pounds the ground once the two hold times (each counted up
// to 1 s) add up to more than a second.
inline bool poundsGround(float holdLeft, float holdRight) {
  return mathf::clamp01(holdRight) + mathf::clamp01(holdLeft) > 1;
}

// The bounce direction after hitting a surface: reflected off the normal rounded per component
// (halves to even), deliberately not normalised, so a diagonal surface lengthens it.
inline Vec2 reflectBounce(Vec2 direction, Vec2 normal) {
  Vec2 n{mathf::roundHalfEven(normal.x), mathf::roundHalfEven(normal.y)};
  return direction - n * (2 * Vec2::dot(direction, n));
}

// The search through a flip wall: test points step 0.5 (times the facing) outward from 0.25
// until one is clear; the result is that point's offset plus one more half step, or nothing when
// the wall still goes on 5 units out.
template <class Touches>
std::optional<float> flipOffset(float xScale, Touches&& touchesAt) {
  float offset = xScale * 0.25f;
  for (;;) {
    if (std::fabs(offset) > 5) return std::nullopt;
    bool touched = touchesAt(offset);
    offset += xScale * 0.5f;
    if (!touched) return offset;
  }
}

}  // namespace spire::movementRules
