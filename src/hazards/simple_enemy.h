#pragma once
// The simple walker: every physics step, while there is floor under it, it walks along its own
// axes at the speed the walking rule gives for the time since its last turn, and turns round at
// a wall or where the floor ahead ends. With no floor under it, it does not move by itself.
#include "hazards/enemy_base.h"

namespace spire {

class simpleEnemy : public Behaviour<simpleEnemy, enemyBase> {
 public:
  bool grounded = false;

  void fixedUpdate(float dt) override;
  const char* kind() const override { return "walker"; }
};

}  // namespace spire
