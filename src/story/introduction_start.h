#pragma once
// Sets the introduction going at the comet's impact: before its first frame it frees the player
// from the comet that carried it (own transform, upright, a unit higher), gives it back its
// movement, shows its sprite and hides the comet, starts and registers the camera rig, shakes
// the screen twice and puts the player on its start point. A level that walks with the leading
// camera instead names it in `leadingCamera`: it is started and registered the same way and
// given the impact's shake as its own. Its object is switched on by the
// arrival sequence when the comet lands.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/session.h"
#include "platform/math/vec.h"
#include "story/introduction_session.h"

namespace spire {

class PlayerMovement;
class cameraController;
class MultidirectionalLeadingCamera;

class introductionStart : public Behaviour<introductionStart> {
 public:
  // ---- scene data
  Ref<cameraController> camera;
  Ref<MultidirectionalLeadingCamera> leadingCamera;
  float impactShake = 0.6f;     // units each way, for the leading camera
  float impactShakeTime = 1.2f; // seconds it dies away over
  Ref<PlayerMovement> player;
  Ref<SceneObject> comet;
  Ref<SceneObject> playerSprite;
  Vec3 startPoint{600, -50, 0};

  // ---- statics, kept across scenes
  static inline SessionStatic<introductionSession, Ref<cameraController>, &introductionSession::cam> cam;
  static inline SessionStatic<introductionSession, Ref<MultidirectionalLeadingCamera>, &introductionSession::leadingCam>
      leadingCam;

  bool started = false;  // for the control port: the arrival has happened

  void start() override;
};

}  // namespace spire
