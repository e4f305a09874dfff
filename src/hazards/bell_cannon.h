#pragma once
// A bell cannon: catches the player who enters it, holds it in its socket as a ball, turns while
// exactly one input is held (the countdown stands still meanwhile) and fires the player along
// its barrel when the countdown runs out. It takes nobody in its first second nor within a
// second after a shot. The player steers again once the flight ends: when it lands, reaches a
// wall, or after `flightTime`. A cannon hidden or destroyed while holding the player (its tile
// streamed out) lets go of it and gives control back.
//
// Runs: start() finds the socket; the trigger message catches the player; update() counts down,
// aims from the player's held inputs and fires; a member routine watches the flight.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class PlayerMovement;
class SceneObject;
class SpriteRenderer;

class bellCannon : public Behaviour<bellCannon> {
 public:
  float chargeTime = 2;       // seconds before it fires
  float rotationSpeed = 90;   // degrees per second
  float launchSpeed = 40;
  float flightTime = 1.5f;    // the longest a shot keeps the player from steering
  Ref<SpriteRenderer> arrowCW, arrowCCW;
  float chargeTimer = 0;
  Ref<PlayerMovement> player;  // held
  Ref<SceneObject> socket;     // the first child
  Vec2 socketOffset{0, 0};     // in the cannon's rotated frame
  int rotateDir = -1;
  int shownArrows = 0;         // the last showArrow argument

  void Launch();
  void showArrow(int a);
  // The cannon's barrel direction (its right).
  Vec2 barrel() const;
  bool flying() const { return flight_.running(); }

  void start() override;
  void update(float dt) override;
  void onTriggerEnter(Collider2D& other) override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void release();
  Routine flight(Ref<PlayerMovement> shot);
  RoutineHandle flight_;
  Ref<PlayerMovement> flying_;  // the player of the shot in flight
};

}  // namespace spire
