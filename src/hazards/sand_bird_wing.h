#pragma once
// One of the sand bird's wings: every frame it stands turned about its own x axis by
// amplitude x sin(game time x speed) degrees from its rest pose, so it swings `amplitude`
// degrees either way at any frame rate and holds still while the game is paused.
#include "platform/core/component.h"
#include "platform/math/quat.h"

namespace spire {

class sandBirdWing : public Behaviour<sandBirdWing> {
 public:
  float speed = 4;       // radians per second of the flapping cycle
  float amplitude = 20;  // degrees

  void start() override;
  void update(float dt) override;
  float angle() const { return angle_; }  // the swing shown now, degrees

 private:
  Quat rest_ = Quat::identity();
  float angle_ = 0;
};

}  // namespace spire
