#pragma once
// Runs a 3D body on its own time scale instead of the game's: every physics step it adds gravity
// scaled by its own timeScale and moves the body by its velocity over the unscaled step. Setting
// timeScale rescales the body's mass and velocities so its motion keeps its momentum.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Rigidbody3D;

class ownPaceRigidbody : public Behaviour<ownPaceRigidbody> {
 public:
  bool first = true;
  Ref<Rigidbody3D> rigidbody;  // found on this object before the first frame when not set

  // A scale this small stands in for 0: a body frozen by a scale of 0 would get infinite mass,
  // and undoing it later would divide 0 by 0.
  static constexpr float minScale = 1e-4f;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float v);

  void start() override;
  void fixedUpdate(float dt) override;

 private:
  float timeScale_ = 1;
  float applied_ = 1;  // the factor the body's values carry now
};

}  // namespace spire
