#pragma once
// The top of a field. The player's first touch launches it in a big jump (a jump, a landing, a
// charged pause, a super jump and an upward push); a touch once that jump is over breaks the
// tower: the HUD goes, the screen shakes, the tower's cylinder drops, and 0.7 s later every tile
// is made at once and given a body and a random push, so the level falls apart around the player
// (whose colliders are off, so it falls through and the field's exit below takes it on). Touches
// while the big jump runs do nothing. The break marks the field completed for the world map. Runs on trigger contacts; the jump is a routine.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class PlayerMovement;
class levelGenerator;

class fieldEnd : public Behaviour<fieldEnd> {
 public:
  // ---- scene data
  Ref<levelGenerator> levelGen;  // levelGenerator::self when not set
  Ref<SceneObject> cylinder;
  Ref<SceneObject> destructionParticles;
  Ref<SceneObject> exitObject;  // switched on as the tower breaks: the field's way out below
  Vec2 launchImpulse{0, 800};

  // ---- run time
  bool activated = false;
  bool jumping = false;
  bool broken = false;  // breakEnding has run
  int tilesBroken = 0;  // tiles given a body by breakTower
  Ref<PlayerMovement> player;
  Ref<SceneObject> particles;  // the copy of destructionParticles on the player

  void onTriggerEnter(Collider2D& other) override;
  void breakEnding();
  void breakTower();

 private:
  Routine bigJump();
};

// A direction of length 1 at a uniform angle, from one draw: never short, never NaN.
Vec2 randomDirection(float draw01);

}  // namespace spire
