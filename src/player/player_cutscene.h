#pragma once
// Scripted control of the player: takes the player out of the player's hands, optionally lets it
// drop to the ground first, glides it smoothly to a point, then gives control back or keeps it.
// Disabled until moveToPoint; while enabled it glides every frame (update) and, while it waits
// for the ground, watches the fall every physics step (fixedUpdate) so a fast drop with the
// colliders off cannot pass through the floor.
//
// While it holds the player, the player's two inputs are held by script (PlayerMovement::scripted,
// nothing pressed), so the devices cannot act; control given back releases them.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Collider2D;
class PlayerAnimator;
class PlayerMovement;

class playerCutscene : public Behaviour<playerCutscene> {
 public:
  Ref<PlayerMovement> movement;  // found on this object on creation when not set
  Ref<PlayerAnimator> animator;
  Vec3 target;
  Vec3 velocity;  // the smoothing velocity, kept between frames
  float smoothTime = 0;
  bool isMoving = false;
  bool waitForGround = false;
  bool returnControl = false;
  std::vector<Ref<Collider2D>> colliders;  // the object's colliders, off during a move

  // The glide ends this close to the target, and a start within levelBand of the target's
  // height keeps the player's own height.
  static constexpr float arriveDistance = 0.1f;
  static constexpr float levelBand = 2;

  void moveToPoint(Vec3 pos, float speed, bool waitUntilGrounded, bool returnControlAfter);
  void toggleCutscene(bool on);

  void onCreate() override;
  void update(float dt) override;
  void fixedUpdate(float dt) override;

 private:
  bool landed_ = false;  // the fall watch found the ground before the foot test did
};

}  // namespace spire
