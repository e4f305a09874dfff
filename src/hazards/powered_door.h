#pragma once
// A door wired to a treadmill: it slides from its closed place toward `openOffset` as far as
// the curve of the treadmill's energy says (0 shut, 1 open), and closes again as the energy
// drains, with no delay either way.
//
// Runs: start() takes the closed position (and, with no treadmill wired, finds the nearest one
// under the same parent); update() places the door every frame.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"
#include "platform/math/vec.h"

namespace spire {

class treadMill;

class poweredDoor : public Behaviour<poweredDoor> {
 public:
  Ref<treadMill> conveyor;
  Vec2 openOffset{0, 4};  // world units
  AnimationCurve openingCurve = AnimationCurve::linear(0, 0, 1, 1);
  Vec3 originalPos;  // world position when closed
  float openness = 0;  // the last placement, 0..1

  void start() override;
  void update(float dt) override;
};

}  // namespace spire
