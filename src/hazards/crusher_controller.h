#pragma once
// A crusher: a heavy block that drops on whatever passes below it, hits the ground, and creeps
// back up to where it started. Anything (not only the player) entering its trigger area below
// the trigger height starts a fall, but only while the crusher is at rest. While it falls its
// hurtbox (on the harmful layer) is on.
//
// Runs: start() fixes the stopping point and switches the hurtbox off; fixedUpdate() moves the
// crusher's kinematic body with the step's dt, tests the ground while falling and stops the rise
// at the start; the trigger message starts a fall.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/physics/layers.h"

namespace spire {

class Collider2D;
class ParticleSystem;
class Rigidbody2D;

class crusherController : public Behaviour<crusherController> {
 public:
  float smoothing = 0.9f;    // share of the old speed kept per step when the speed changes
  float slowRise = 0.25f;    // rising speed as a share of the falling speed
  Vec2 fallSpeed{0, -20};    // units per second
  Vec2 groundtest{0, -1.5f}; // ground test point from the crusher; its y is also the trigger height
  LayerMask groundMask = LayerMask::all();
  Ref<Collider2D> hurtbox;
  Ref<ParticleSystem> particles;  // dust on impact
  Ref<Rigidbody2D> body;          // found on the object when not set

  Vec2 originalPos;
  Vec2 moveSpeed;
  Vec2 targetSpeed;
  bool falling = false;

  void Fall();
  void Rise();
  bool resting() const { return targetSpeed == Vec2{}; }

  void start() override;
  void fixedUpdate(float dt) override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  void place(Vec2 p);
  Vec2 position_;  // where the crusher is being moved to
};

}  // namespace spire
