#pragma once
// The main camera rig of a level. After every frame's updates it moves the rig after the
// player: the player is kept in a vertical band of the screen, the view leads ahead in the
// direction of travel, holds inside a floating window after a turn, and eases in x with a
// smoothing time that tightens while the player keeps going; screen nudges and camera shakes
// go on top. It hears the level rules' events: the screen turning switches between the settings
// "portrait" and "landscape", the level's end holds the rig; and the camera cues of code below it
// (nudges, shakes, resets). The follow logic itself is cameraFollow.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/curve.h"
#include "platform/render/camera_shake.h"
#include "view/camera_follow.h"

namespace spire {

class Camera;
class PlayerMovement;

class cameraController : public Behaviour<cameraController> {
 public:
  using FloatRange = spire::FloatRange;
  using cameraSettings = spire::cameraSettings;

  static inline SelfRef<cameraController> self;

  // ---- scene data
  Ref<SceneObject> _targetTransform;  // unset: the object tagged "Player"
  // Read from 1 down to 0 over a nudge: a bump that pushes out and settles back.
  AnimationCurve nudgeCurve{{0, 0, 0, 0}, {0.7f, 1, 0, 0}, {1, 0, 0, 0}};
  std::vector<cameraSettings> settings{cameraSettings{}};
  float StrengthMultiplier = 1;
  // Drawn between its positions after the last two physics steps, by the share of the frame into
  // the next one, as the bodies are (Rigidbody2D::interpolate): the rig follows a player that
  // moves at 50 Hz under 60 Hz frames, and without this the picture stalls one frame in six.
  // Only the rig's render offset changes; where it stands, which the simulation reads, does not.
  bool interpolate = true;

  // ---- run time
  cameraSettings currentSettings;
  Ref<Camera> _camera;
  Ref<PlayerMovement> situationalOffsetHook;  // gliding, super jump, top speed and body of the target
  cameraFollow follow;
  std::vector<std::shared_ptr<CameraShake>> activeShakes;

  void onCreate() override;
  void start() override;
  void onDestroy() override;
  void lateUpdate(float dt) override;

  void changeCameraSettings(const std::string& name);
  static void screenNudge(Vec2 amount, float time);
  void addScreenNudge(Vec2 amount, float time) { follow.addScreenNudge(amount, time); }
  static void shakeShort(float positionStrength, float rotationStrength, float freq, int numBounces, float rand);
  static void shakeExplosion(float positionStrength, float rotationStrength, float duration);
  void RegisterShake(std::shared_ptr<CameraShake> shake);
  void resetPosition();
  void setHold(bool on, Vec3 pos);

  // The player's state as the follow step reads it.
  cameraTargetState targetState(const SceneObject& target) const;
  // The follow step's positions (before shakes) after the frames with the last two physics steps.
  Vec3 drawnFrom() const { return drawnFrom_; }
  Vec3 drawnTo() const { return drawnTo_; }

 private:
  void listen();
  // The render offset that draws the rig between its last two stepped positions.
  Vec3 drawnOffset(Vec3 followed);
  // Forgets the stepped positions: the next picture shows the rig where it stands.
  void restartDrawing(Vec3 at);
  bool ready_ = false;  // had settings on creation
  Vec3 drawnFrom_, drawnTo_;
  uint64_t stepsSeen_ = 0;
  bool drawnFresh_ = false;
};

}  // namespace spire
