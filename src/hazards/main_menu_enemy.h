#pragma once
// A main-menu walker: walks as the simple walker and shows the player's sprite set. Every
// walker on the floor sets the shared walking flag and one leaving the floor clears it, and all
// of them show the walking animation while it is set. Tapped, it is pushed in a random
// direction; fallen below local y -30, it is put back where it started, at rest. Physics steps;
// the push on pointer down.
#include "hazards/enemy_base.h"
#include "platform/core/ref.h"

namespace spire {

class PlayerAnimator;
class Rigidbody2D;

class mainMenuEnemy : public Behaviour<mainMenuEnemy, enemyBase> {
 public:
  Ref<PlayerAnimator> animator;
  bool grounded = false, wasGrounded = false;
  float clickForce = 10;
  static inline bool groupGrounded = false;  // shared by every main-menu walker
  Vec3 startingLocation;
  Ref<Rigidbody2D> rigidbody;

  void onCreate() override;
  void fixedUpdate(float dt) override;
  void onPointerDown(const PointerEvent& e) override;
  void randomForce();

  const char* kind() const override { return "menuWalker"; }
};

}  // namespace spire
