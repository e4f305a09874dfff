#pragma once
// The scene-change wipe: a circle that closes over the picture in the global colour
// "_transitionColor" and opens again on the new scene. `circleWipe` is the post effect a
// scene's camera carries; each time that camera renders, the renderer moves the shared radius
// toward its target on unscaled time, so the wipe animates while the game is frozen. The radii
// are statics (the world's transitionSession): a wipe closed in one scene is still closed when the next one first renders.
#include "core/transition_session.h"
#include "platform/math/curve.h"
#include "platform/render/post_effect.h"

namespace spire {

struct circleWipeRenderer {
  // Forwards to the live world's transitionSession.
  static inline SessionStatic<transitionSession, float, &transitionSession::wipeRadius> _radius;
  static inline SessionStatic<transitionSession, float, &transitionSession::wipeTargetRadius> _targetRadius;
  static inline SessionStatic<transitionSession, bool, &transitionSession::wipeAnimates> animate;

  // One render's move. The threshold uses the scaled step and the move the unscaled one: while
  // frozen (dt 0) the radius keeps moving at `speed` per real second.
  static void step(float speed, float dt, float unscaledDt);
  // Whether the wipe draws at all: an open wipe (0.9 + 1) leaves the picture alone.
  static bool covering() { return _radius + _targetRadius < 1.8f; }
};

class circleWipe : public PostEffectOf<circleWipe> {
 public:
  // Over the finished screen: the closing circle covers the menus and the HUD as well.
  circleWipe() : PostEffectOf("Hidden/CircleTransition") { overScreen = true; }

  float radius = 0.5f;       // drives the target only with debugRadius
  bool debugRadius = false;
  float speed = 1;           // radius units per real second
  AnimationCurve spline = defaultSpline();  // `_radius` to the shader's radius

  // Eases the opening: quick at first, a short hold, then the last stretch to the corners.
  static AnimationCurve defaultSpline();

  // One render's work on the shared radius and the sheet; false when the wipe draws nothing.
  bool advance(const World& world);
  bool prepare(const Camera&, World& world) override { return advance(world); }
};

}  // namespace spire
