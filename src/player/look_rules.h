#pragma once
// How the player's state maps to a sprite and a looping state sound, and the angle helpers of
// the sprite tilt; plain functions under PlayerAnimator.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/math/mathf.h"
#include "platform/math/vec.h"

namespace spire::lookRules {

// Indices into the animator's sprite set.
enum Sprite : int {
  kStand = 0, kWalk2 = 1, kWallPerch = 2, kCrouch = 3, kBallDrop = 4, kGlide = 5,
  kSuperCharge = 6, kFlipWall = 7, kCancel = 8, kKick = 9, kBall = 10,
  // Drawn in place of the states' sprites: the rest of the run, and the standing sprite's frames
  // for rising and falling.
  kRunPass = 11, kRunStride = 12, kRunPass2 = 13, kJump = 14, kFall = 15, kSpriteCount = 16
};

struct Look {
  int sprite = kStand;
  bool walkFrame = false;       // sprite comes from the walking clock instead
  bool changeSound = false;     // false leaves the state sound as it is
  std::string_view sound;       // "" stops it
};

// The first rule that applies decides; a flip wall in front beats everything so the player sees
// that the press will flip.
inline Look pickLook(bool walking, bool crouching, bool wallPerched, bool ballDrop, bool gliding,
                     bool superCharging, bool canFlip, bool cancelJump) {
  if (canFlip) return {kFlipWall, false, true, "slide"};
  if (wallPerched) return {kWallPerch, false, true, "slide"};
  if (superCharging) return {kSuperCharge, false, false, ""};
  if (cancelJump) return {kCancel, false, false, ""};
  if (!crouching) return walking ? Look{kStand, true, true, "walk"} : Look{kStand, false, true, ""};
  if (gliding) return {kGlide, false, true, "glide"};
  if (ballDrop) return {kBallDrop, false, true, ""};
  return {kCrouch, false, false, ""};
}

// Walking frames 0 and 1 alternate every animationTime seconds of game time, by the clock.
inline int walkFrame(double time, float animationTime) {
  if (animationTime <= 0) return 0;
  double period = 2.0 * animationTime;
  double t = std::fmod(time, period);
  if (t < 0) t += period;
  return int(t / animationTime) & 1;
}

// The drawn run: four frames by the clock (a stride, a pass with the back foot raised, the other
// stride, a pass with the front foot raised), `cycleTime` seconds for the four.
inline int runFrame(double time, float cycleTime) {
  static constexpr int kCycle[4] = {kWalk2, kRunPass, kRunStride, kRunPass2};
  if (cycleTime <= 0) return kCycle[0];
  double t = std::fmod(time, double(cycleTime));
  if (t < 0) t += cycleTime;
  return kCycle[std::min(3, int(t / cycleTime * 4))];
}

// What is drawn for a state's sprite: the run cycle while walking, a jump or fall frame for the
// standing sprite while the body rises or falls faster than `airSpeed`, else the sprite itself.
inline int drawnFrame(int stateSprite, bool walking, float vy, double time, float cycleTime, float airSpeed) {
  if (stateSprite != kStand && stateSprite != kWalk2) return stateSprite;
  if (walking) return runFrame(time, cycleTime);
  if (vy > airSpeed) return kJump;
  if (vy < -airSpeed) return kFall;
  return stateSprite;
}

// Tilt angle for a direction: (0, 1) is 0, (1, 0) is 90, (1, 1) is 45, and directions to the
// left give angles above 180 rather than negative ones.
inline float directionAngle(Vec2 dir) {
  float a = mathf::atan2XFirstDeg(dir.x, dir.y);
  if (dir.x < 0) a += 360;
  return a;
}

// A positive tilt is mirrored a half turn for a player facing left.
inline float facingAngle(float z, float xScale) { return (z > 0 && xScale < 0) ? z + 180 : z; }

}  // namespace spire::lookRules
