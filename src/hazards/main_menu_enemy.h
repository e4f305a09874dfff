#pragma once
// A main-menu walker: walks as the simple walker and shows the player's sprite set. Every
// walker on the floor sets the shared walking flag and one leaving the floor clears it, and all
// of them show the walking animation while it is set. Tapped, it is pushed in a random
// direction; fallen below local y -30, it is put back where it started, at rest. Physics steps;
// the push on pointer down.
#include "hazards/enemy_base.h"
#include "platform/core/ref.h"
#include "platform/core/session.h"

namespace spire {

class PlayerAnimator;
class Rigidbody2D;

// The walkers' shared flag in one world: a new world's walkers start apart from another's.
class menuWalkerSession : public SessionPart<menuWalkerSession> {
 public:
  static constexpr bool kCopiesLive = false;
  bool groupGrounded = false;
};

class mainMenuEnemy : public Behaviour<mainMenuEnemy, enemyBase> {
 public:
  Ref<PlayerAnimator> animator;
  bool grounded = false, wasGrounded = false;
  float clickForce = 10;
  // Shared by the world's main-menu walkers (menuWalkerSession).
  static inline SessionStatic<menuWalkerSession, bool, &menuWalkerSession::groupGrounded> groupGrounded;
  Vec3 startingLocation;
  Ref<Rigidbody2D> rigidbody;

  void onCreate() override;
  void fixedUpdate(float dt) override;
  void onPointerDown(const PointerEvent& e) override;
  void randomForce();

  const char* kind() const override { return "menuWalker"; }
};

}  // namespace spire
