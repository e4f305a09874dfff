#pragma once
// The rolling walker: walks as the simple walker but along the world's axes, and after each
// move turns about z by the distance it went times rotationSpeed, so it rolls. Runs every
// physics step.
#include "hazards/enemy_base.h"

namespace spire {

class rollingEnemy : public Behaviour<rollingEnemy, enemyBase> {
 public:
  bool grounded = false;
  float rotationSpeed = 10;
  Vec3 rotation;  // the turn applied in the current step, degrees

  void fixedUpdate(float dt) override;
  const char* kind() const override { return "roller"; }
};

}  // namespace spire
