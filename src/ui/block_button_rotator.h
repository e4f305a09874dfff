#pragma once
// Spins a button about its vertical axis every frame: slowly while it faces the player (within
// `fastCutOff` degrees of its zero angle), quickly once turned away, blending over
// `fastTransition` degrees, so it lingers readable and hurries through the back half.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class blockButtonRotator : public Behaviour<blockButtonRotator> {
 public:
  Vec2 rotationSpeed{20, 360};  // degrees per second: x slow, y fast
  float fastCutOff = 30;        // degrees
  float fastTransition = 60;    // degrees

  // The turning speed at an angle about the vertical axis (any range of degrees).
  static float speedAt(float angleDeg, Vec2 rotationSpeed, float fastCutOff, float fastTransition);
  void update(float dt) override;
};

}  // namespace spire
