#pragma once
// One floating score number: rises at `speed` units a second, scales by `curve` over its life and
// destroys itself after `time` seconds (scheduled before its first frame).
#include "platform/core/component.h"
#include "platform/math/curve.h"

namespace spire {

class scoreObject : public Behaviour<scoreObject> {
 public:
  float speed = 6;   // units per second upward
  float time = 1.2f; // seconds of life
  AnimationCurve curve = AnimationCurve::linear(0, 1, 1, 1);  // scale over normalised life
  float timer = 0;

  void start() override;
  void update(float dt) override;
};

}  // namespace spire
