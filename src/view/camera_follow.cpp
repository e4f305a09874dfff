#include "view/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/mathf.h"

namespace spire {

int pixelScaleFor(const cameraSettings& s, int w, int h) {
  float k = std::numeric_limits<float>::infinity();
  if (s.minArtPixels.x > 0) k = std::min(k, float(w) / s.minArtPixels.x);
  if (s.minArtPixels.y > 0) k = std::min(k, float(h) / s.minArtPixels.y);
  if (!std::isfinite(k)) return 1;
  return std::max(1, int(std::floor(k)));
}

float pixelExactOrthographicSize(const cameraSettings& s, int w, int h) {
  return float(h) / (2.0f * float(pixelScaleFor(s, w, h)) * s.artPixelsPerUnit);
}

void cameraFollow::reset(const cameraSettings& s, Vec3 rigPosition) {
  _cameraGoal = rigPosition;
  _currentSmoothTime = s.smoothTimeBase;
}

void cameraFollow::addScreenNudge(Vec2 amount, float time) {
  nudgeTime = nudgeTimer = time;
  nudgeAmount = nudgeAmount / 2 + amount;
}

void cameraFollow::createWindow(const cameraSettings& s, float x, float d) {
  float half = s.horizontalFloatingWidth / 2;
  float centre = x + d * half;
  // Turning back soon after a turn gives a much wider window, so quick back-and-forth
  // wall jumps do not drag the view along.
  if (_oldFloatingBounds && std::fabs(_oldFloatingBounds->center() - centre) < 2 * s.horizontalFloatingWidth)
    half *= 3.6f;
  _horizontalFloatingBounds = FloatRange{centre - half, centre + half};
  _oldFloatingBounds = _horizontalFloatingBounds;
}

Vec3 cameraFollow::step(const cameraSettings& s, const cameraTargetState& target, const cameraViewState& view,
                        float viewportY, const AnimationCurve& nudgeCurve, float dt) {
  Vec3 rig = view.rigPosition;
  const Vec3 T = aimPoint(target.position);

  if (shakeEnded > 0) {
    shakeEnded -= dt;
    _lastTargetPosition = {};
    _horizontalFloatingBounds.reset();
  }

  if (target.position != _lastTargetPosition) {
    float d = T.x < _lastTargetPosition.x ? -1.0f : 1.0f;
    if (_horizontalFloatingBounds) {
      if (T.x < _horizontalFloatingBounds->Minimum || T.x > _horizontalFloatingBounds->Maximum) {
        _horizontalFloatingBounds.reset();
        _lastTransformX = 0;
        _currentSmoothTime = s.smoothTimeBase;
      }
    } else if (d != _lastHorizontalDirection) {
      createWindow(s, T.x, d);
    }

    float goalX = _horizontalFloatingBounds ? rig.x : T.x + d * s.horizontalOvershoot;

    // Keep the player inside the band: only a player outside it moves the goal vertically.
    const FloatRange& band = s.verticalViewportBounds;
    float goalY = _cameraGoal.y;
    if (viewportY < band.Minimum || viewportY > band.Maximum) {
      float h = 2 * view.orthographicSize;
      goalY = viewportY >= band.Maximum ? rig.y + h * (viewportY - band.Maximum) : rig.y - h * (band.Minimum - viewportY);
    }

    situationalOffset = target.gliding ? mathf::lerp(situationalOffset, s.situationalMaxOffset, 0.05f)
                                       : mathf::lerp(situationalOffset, Vec3{}, 0.02f);

    float speed = target.velocity.length();
    if (!target.superJumping && speed > 0.8f * target.maxSpeed) {
      goalX += target.velocity.x * s.rigidbodyImpact.x * dt;
      goalY += target.velocity.y * s.rigidbodyImpact.y * dt;
    }

    _cameraGoal = Vec3{goalX, goalY, s.zOffset} + s.offset + situationalOffset;
    // Far too fast to follow smoothly (a teleport or a launch): jump there.
    if (speed > 9 * target.maxSpeed) rig = _cameraGoal;
    if (holdCamera) _cameraGoal = mathf::lerp(rig, holdPosition, 2 * dt);

    _lastTargetPosition = T;
    _lastHorizontalDirection = d;
  }

  Vec3 G = _cameraGoal;
  if (nudgeTimer > 0) {
    nudgeTimer -= dt;
    float k = nudgeTime > 0 ? nudgeCurve.evaluate(nudgeTimer / nudgeTime) : 0;
    G.x += nudgeAmount.x * k;
    G.y += nudgeAmount.y * k;
  } else {
    nudgeAmount = {};
  }

  if (rig == G) return G;
  float x = mathf::smoothDamp(rig.x, G.x, _lastTransformX, _currentSmoothTime,
                              std::numeric_limits<float>::infinity(), dt);
  _currentSmoothTime = std::max(_currentSmoothTime - dt * s.smoothDecreaseRate, s.minimumSmoothTime);
  return {x, G.y, G.z};
}

}  // namespace spire
