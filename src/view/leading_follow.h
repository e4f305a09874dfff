#pragma once
// The leading camera's follow step as plain logic: its tuning, its state, one step per frame
// that turns the target's state into a goal and the rig's next position, and its own screen
// shake. `MultidirectionalLeadingCamera` feeds it from the scene; tests drive it directly.
//
// The shake is about zero (each axis uniform in [-amount, amount]) and dies away over its time:
// the amount falls in step with the time left and is 0 once the time is out, so a big shake
// never makes a later small one big.
#include <optional>

#include "platform/math/vec.h"
#include "view/camera_follow.h"

namespace spire {

class Random;

class leadingFollow {
 public:
  // ---- tuning
  FloatRange _verticalViewportBounds{0.25f, 0.65f};  // band of the screen height the target stays in
  float _horizontalFloatingWidth = 1.5f;
  float _horizontalOvershoot = 1.5f;  // lead ahead of the target
  // Inside a window: hold the rig's x (true) or keep the previous goal x (false).
  bool _stopHorizontalMovementOnDirectionChange = true;
  Vec3 offset;
  Vec3 situationalMaxOffset;  // approached while the player glides
  Vec2 rigidbodyImpact;       // share of a fast player's velocity added to the goal, per second
  float _smoothTimeBase = 0.5f;
  float _minimumSmoothTime = 0.05f;
  float _smoothDecreaseRate = 0.25f;  // seconds of smoothing removed per second
  float zOffset = -10;

  // ---- state
  Vec3 situationalOffset;
  Vec3 _lastTargetPosition;
  float _lastHorizontalDirection = 0;  // 0: no direction yet, so the first move opens a window
  std::optional<FloatRange> _horizontalFloatingBounds, _oldFloatingBounds;
  float _currentSmoothTime = 0.5f;
  float _lastTransformX = 0;  // the x smoothing's velocity
  Vec3 _cameraGoal;
  Vec2 shakeAmount;
  float shakeTime = 0;

  void reset(Vec3 rigPosition);
  void ScreenShake(Vec2 amount, float time);
  void ScreenShake(float amount, float time) { ScreenShake(Vec2{amount, amount}, time); }

  // A new goal from the target, when it moved. `viewportY` is the target's height on the
  // camera as it stands (0 bottom, 1 top). Returns whether it moved.
  bool aim(const cameraTargetState& target, const cameraViewState& view, float viewportY, float dt);
  // The rig's next position toward the goal, shake included; the rig itself when it stands
  // exactly on the goal.
  Vec3 move(Vec3 rig, float dt, Random& random);
  // One frame's shake offset (and its decay); (0, 0) when none runs.
  Vec2 shake(float dt, Random& random);
};

}  // namespace spire
