#pragma once
// The camera rig's follow step as plain logic: named tuning values, the follow state, and one
// step per frame that turns the target's state into the rig's next position (before shakes).
// `cameraController` feeds it from the scene; tests and benchmarks drive it directly.
#include <optional>
#include <string>

#include "platform/math/curve.h"
#include "platform/math/vec.h"

namespace spire {

struct FloatRange {
  float Minimum = 0, Maximum = 0;
  float center() const { return (Minimum + Maximum) / 2; }
};

struct cameraSettings {
  std::string name;
  Vec3 offset{0, -0.1f, 0};
  Vec3 situationalMaxOffset{0, -2.5f, 0};  // approached while the player glides
  Vec2 rigidbodyImpact{0.8f, 1.2f};        // share of a fast player's velocity led by
  FloatRange verticalViewportBounds{0.2f, 0.3f};
  float horizontalFloatingWidth = 5;
  float horizontalOvershoot = 4;
  float smoothTimeBase = 0.22f;
  float minimumSmoothTime = 0.02f;
  float smoothDecreaseRate = 0.2f;
  float zOffset = -100;
  // Pixel-exact view: with artPixelsPerUnit set, the camera's height is chosen so that every art
  // pixel covers a whole number of screen pixels, the largest number that still shows at least
  // minArtPixels across (x) and up (y); a zero axis is not asked for. 0: keep the camera's size.
  float artPixelsPerUnit = 0;
  Vec2 minArtPixels{0, 0};
};

// Screen pixels per art pixel for a screen of w x h pixels (at least 1), and the orthographic
// size (half the view's height in units) that gives it.
int pixelScaleFor(const cameraSettings& s, int w, int h);
float pixelExactOrthographicSize(const cameraSettings& s, int w, int h);

// What the rig needs to know about the player each frame.
struct cameraTargetState {
  Vec3 position;
  Vec2 velocity;
  float maxSpeed = 10;
  bool gliding = false;
  bool superJumping = false;
};

// The camera as the follow step sees it: where the rig stands and how tall its view is.
struct cameraViewState {
  Vec3 rigPosition;
  float orthographicSize = 5;
  // Viewport height fraction of a world point (0 bottom, 1 top); the component passes the
  // camera's own conversion, tests an exact one.
  float viewportY(float worldY) const { return (worldY - rigPosition.y) / (2 * orthographicSize) + 0.5f; }
};

class cameraFollow {
 public:
  // ---- state (names as the rig's fields)
  Vec3 _lastTargetPosition;
  float _lastHorizontalDirection = 1;
  std::optional<FloatRange> _horizontalFloatingBounds, _oldFloatingBounds;
  float _currentSmoothTime = 0.22f;
  float _lastTransformX = 0;
  Vec3 _cameraGoal;
  Vec3 situationalOffset;
  Vec2 nudgeAmount;
  float nudgeTime = 0, nudgeTimer = 0;
  float shakeEnded = 0;
  bool holdCamera = false;
  Vec3 holdPosition;

  void reset(const cameraSettings& s, Vec3 rigPosition);
  void addScreenNudge(Vec2 amount, float time);
  Vec3 aimPoint(Vec3 targetPosition) const { return holdCamera ? holdPosition : targetPosition; }

  // One frame: returns the rig's new position without shake. `viewportY` is the aim point's
  // viewport height on the camera as it stands this frame.
  Vec3 step(const cameraSettings& s, const cameraTargetState& target, const cameraViewState& view,
            float viewportY, const AnimationCurve& nudgeCurve, float dt);

 private:
  void createWindow(const cameraSettings& s, float x, float d);
};

}  // namespace spire
