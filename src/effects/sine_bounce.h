#pragma once
// Bobs an object up and down around its rest position: every frame the local position is the rest
// position plus (0, amplitude x sin(game time x frequency + offset), 0). The phase is the length
// of the world position taken before the first frame, so neighbours bob out of step.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class sineBounce : public Behaviour<sineBounce> {
 public:
  float amplitude = 0.2f;
  float frequency = 2;  // radians per second
  float offset = 0;     // taken before the first frame
  Vec3 pos;             // rest position (local), taken before the first frame

  void start() override;
  void update(float dt) override;
};

}  // namespace spire
