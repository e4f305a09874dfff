/*
 * Turns a moving target into a camera goal and eases the rig toward it. aim() comes first in a
 * frame and rewrites _cameraGoal when the target has moved; move() then smooths x toward that
 * goal, takes y and z from it directly and adds the shake. Both work on _currentSmoothTime and the
 * smoothing velocity _lastTransformX. reset() puts the goal on the rig itself, so move() leaves
 * the rig still until aim() sets another goal.
 */
#include "view/leading_follow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/random.h"
#include "platform/math/mathf.h"

namespace spire {

void leadingFollow::reset(Vec3 rigPosition) {
  _cameraGoal = rigPosition;
  _currentSmoothTime = _smoothTimeBase;
}

void leadingFollow::ScreenShake(Vec2 amount, float time) {
  // Overlapping shakes merge by the larger value of each part: 1 for 0.2 s joined by 0.1 for 1 s
  // becomes 1 for 1 s.
  shakeAmount.x = std::max(shakeAmount.x, amount.x);
  shakeAmount.y = std::max(shakeAmount.y, amount.y);
  shakeTime = std::max(shakeTime, time);
}

bool leadingFollow::aim(const cameraTargetState& target, const cameraViewState& view, float viewportY, float dt) {
  const Vec3 T = target.position;
  if (T == _lastTargetPosition) return false;
  const Vec3 rig = view.rigPosition;
  const float d = T.x < _lastTargetPosition.x ? -1.0f : 1.0f;

  if (_horizontalFloatingBounds) {
    if (T.x < _horizontalFloatingBounds->Minimum || T.x > _horizontalFloatingBounds->Maximum) {
      // Once the target leaves the window the goal leads ahead again, so x starts from zero
      // velocity and the full smoothing time.
      _horizontalFloatingBounds.reset();
      _lastTransformX = 0;
      _currentSmoothTime = _smoothTimeBase;
    }
  } else if (d != _lastHorizontalDirection) {
    float half = _horizontalFloatingWidth / 2;
    const float centre = T.x + d * half;
    // Turning back soon after a turn gives a much wider window, so back-and-forth runs do not
    // drag the view along.
    if (_oldFloatingBounds && std::fabs(_oldFloatingBounds->center() - centre) < 2 * _horizontalFloatingWidth)
      half *= 3.6f;
    // The target starts on the window's near edge: at x 10 moving right with width 1.5, the window
    // is 10 to 11.5. The wider one keeps the same centre, 10.75, and runs from 8.05 to 13.45.
    _horizontalFloatingBounds = FloatRange{centre - half, centre + half};
    _oldFloatingBounds = _horizontalFloatingBounds;
  }

  float goalX = T.x + d * _horizontalOvershoot;
  if (_horizontalFloatingBounds) goalX = _stopHorizontalMovementOnDirectionChange ? rig.x : _cameraGoal.x;

  const FloatRange& band = _verticalViewportBounds;
  float goalY = _cameraGoal.y;
  if (viewportY < band.Minimum || viewportY > band.Maximum) {
    const float h = 2 * view.orthographicSize;
    // Converts the distance past the band into world units: at size 5 the view is 10 high, so 0.75
    // against a maximum of 0.65 puts the goal 1 above the rig.
    goalY = viewportY >= band.Maximum ? rig.y + h * (viewportY - band.Maximum) : rig.y - h * (band.Minimum - viewportY);
  }

  situationalOffset = target.gliding ? mathf::lerp(situationalOffset, situationalMaxOffset, 0.05f)
                                     : mathf::lerp(situationalOffset, Vec3{}, 0.02f);

  if (target.velocity.length() > 0.6f * target.maxSpeed) {
    goalX += target.velocity.x * rigidbodyImpact.x * dt;
    goalY += target.velocity.y * rigidbodyImpact.y * dt;
  }

  _cameraGoal = Vec3{goalX, goalY, zOffset} + offset + situationalOffset;
  _lastHorizontalDirection = d;
  _lastTargetPosition = T;
  return true;
}

Vec3 leadingFollow::move(Vec3 rig, float dt, Random& random) {
  if (rig == _cameraGoal) return rig;
  const float x = mathf::smoothDamp(rig.x, _cameraGoal.x, _lastTransformX, _currentSmoothTime,
                                    std::numeric_limits<float>::infinity(), dt);
  const Vec2 s = shake(dt, random);
  // At the defaults the smoothing time falls from 0.5 to its floor of 0.05 in 1.8 seconds.
  _currentSmoothTime = std::max(_currentSmoothTime - dt * _smoothDecreaseRate, _minimumSmoothTime);
  return {x + s.x, _cameraGoal.y + s.y, _cameraGoal.z};
}

Vec2 leadingFollow::shake(float dt, Random& random) {
  if (!(shakeAmount.x > 0 && shakeAmount.y > 0 && shakeTime > 0)) return {};
  const float r1 = random.value();
  const float r2 = random.value();
  const Vec2 out{(2 * r1 - 1) * shakeAmount.x, (2 * r2 - 1) * shakeAmount.y};
  const float left = std::max(shakeTime - dt, 0.0f);
  // Gives a straight-line fade: amount 1 with 0.5 s left and steps of 0.1 s goes to 0.8, then 0.6.
  // The test at the top keeps the divisor above zero.
  shakeAmount = shakeAmount * (left / shakeTime);
  shakeTime = left;
  return out;
}

}  // namespace spire
