/*
 * Hands control from the arrival to the player in one pass, skipping whatever the scene left
 * unset. The camera rigs are also stored in session statics, where introductionEnd later finds
 * them to switch them off.
 */
#include "story/introduction_start.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/quat.h"
#include "player/player_movement.h"
#include "view/camera_controller.h"
#include "view/multidirectional_leading_camera.h"

namespace spire {

void introductionStart::start() {
  if (PlayerMovement* p = player.get()) {
    Transform& t = p->transform();
    // Detached first, so that the local scale, rotation and position set next are no longer
    // relative to a parent.
    p->object().setParent(nullptr, true);
    t.setLocalScale({1, 1, 1});
    t.setLocalRotation(Quat{});
    t.setLocalPosition(t.localPosition() + Vec3{0, 1, 0});
    p->setEnabled(true);
    p->toggleStatic(false);
  }
  if (SceneObject* s = playerSprite.get()) s->setActive(true);
  if (SceneObject* c = comet.get()) c->setActive(false);
  if (cameraController* rig = camera.get()) {
    rig->setEnabled(true);
    cam = camera;
  }
  if (MultidirectionalLeadingCamera* rig = leadingCamera.get()) {
    rig->setEnabled(true);
    leadingCam = leadingCamera;
    rig->ScreenShake(impactShake, impactShakeTime);
  }
  cameraController::shakeExplosion(3, 6, 5);
  cameraController::shakeShort(2, 15, 20, 25, 0.5f);
  // Comes after the steps above, so startPoint decides the final position, whatever the
  // unparenting and the lift left.
  if (PlayerMovement* p = player.get()) p->transform().setPosition(startPoint);
  started = true;
}

}  // namespace spire
