#pragma once
// The figure on the world map: the player's sprite walking over the globe to a point, held just
// above the surface, upright on it and facing the camera. A child of the globe, so it turns with
// it. moveTo starts (or restarts) a walk; every physics step it walks, then stands itself up.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class PlayerAnimator;
class SceneObject;

class worldMapPlayer : public Behaviour<worldMapPlayer> {
 public:
  Ref<PlayerAnimator> animator;
  Ref<SceneObject> playerSprite;  // the sprite's object, a child of the figure
  float offset = 0.065f;          // height above the parent's unit sphere
  Vec3 target;                    // the walk's end, in the parent's coordinates
  bool moving = false;
  float minDistance = 0.2f;

  // Walks to a world point; precise stops within 0.05 of it, else within 0.2.
  void moveTo(Vec3 pos, bool precise);
  void fixedUpdate(float dt) override;
  void lateUpdate(float dt) override;

 private:
  void standUp();
};

}  // namespace spire
