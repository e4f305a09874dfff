#pragma once
// The base of every creature: sensing circles for a wall ahead and the floor under and ahead
// (offsets that mirror with the facing and grow with the creature's scale), turning, and the
// shared walking step the walking kinds run in their physics steps. Every frame it counts the
// time since the last turn. Kinds derive from it; the spawner removes them with kill().
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/physics/layers.h"
#include "platform/physics/query_cache.h"

namespace spire {

class PhysicsWorld2D;
class Rigidbody2D;

class enemyBase : public Component {
 public:
  // ---- scene data
  LayerMask collisionMask = LayerMask::all();
  float collisionRadius = 0.25f;
  Vec2 wallCollision{2, 0};
  std::vector<Vec2> floorCollision{{0, -2}, {2, -2}};
  Vec2 speed{1, 7};  // (right after a turn, top speed), units per second
  bool facingRight = true;

  // ---- run time
  float timeSinceFlip = 0;
  float currentSpeed = 0;  // the speed of the last walking step (0 while airborne)

  void onEnable() override;
  void onDisable() override;
  void update(float dt) override;

  virtual void kill();
  void Flip();
  void Flip(bool on);
  // i = 0: the wall point; i >= 1: floor point i - 1. Out of range: false.
  bool isColliding(int i) const;
  Vec3 localPos(Vec3 input) const;

  // What the control port calls this kind, and whether it is flying off or tied to a spawner.
  virtual const char* kind() const = 0;
  virtual bool launched() const { return false; }
  bool tethered = false;  // set by the spawner that holds it
  // How often the sensing was answered from what it kept, and how often it looked afresh.
  const QueryCache& sensing() const { return sensed_; }

 protected:
  // 1 when the creature faces right in the world, -1 when left: its own facing, mirrored again
  // by a mirrored parent (a flipped tower tile), so it walks the way its sensors look.
  float worldFacing() const;
  // The walking step: the floor test under it and, when there is floor, the move by the speed
  // since the last turn (along the creature's own axes, or the world's) and the turn at a wall or
  // a drop. The three sensing circles go to the physics as one query. Returns the speed, 0
  // without floor.
  float walkStep(float dt, bool worldAxes, bool& grounded);
  // A kinematic body of its own, which moves by travelling over the physics step (a moved
  // transform would teleport it and re-file its shapes in the broadphase every step).
  Rigidbody2D* kinematicBody() const;

 private:
  // The world's physics and its own body, taken on enable: the sensing and the move of every
  // step should not look them up by type each time.
  PhysicsWorld2D* physics_ = nullptr;
  Ref<Rigidbody2D> body_;
  // The ground near its sensing circles, kept from step to step while it holds.
  QueryCache sensed_;
  bool collidingAt(int i, Vec3 position) const;
};

}  // namespace spire
