#pragma once
// A simpler camera rig for scenes without the camera controller: every frame it leads ahead of
// the player in its direction of travel, holds inside a floating window after a turn, keeps the
// player in a vertical band of the screen, eases in x with a smoothing time that tightens while
// the player keeps going, drifts by an offset while the player glides, shakes on its own, and
// writes the bend centre under the player so the bending shaders keep the player upright. The
// follow logic is leadingFollow; its tuning is `follow`'s fields.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "view/leading_follow.h"

namespace spire {

class Camera;
class PlayerMovement;

class MultidirectionalLeadingCamera : public Behaviour<MultidirectionalLeadingCamera> {
 public:
  // ---- scene data
  Ref<SceneObject> _targetTransform;  // unset: the object tagged "Player"
  leadingFollow follow;               // tuning and state

  // ---- run time
  Ref<Camera> _camera;
  Ref<PlayerMovement> situationalOffsetHook;

  void onCreate() override;
  void update(float dt) override;

  void ScreenShake(Vec2 amount, float time) { follow.ScreenShake(amount, time); }
  void ScreenShake(float amount, float time) { follow.ScreenShake(amount, time); }

 private:
  void takeTarget(SceneObject& target);
  Ref<SceneObject> taken_;  // the target the rig last started on
};

}  // namespace spire
