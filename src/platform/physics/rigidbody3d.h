#pragma once
// A 3D body for the few things that move in 3D: there is no 3D simulation, so it only holds the
// body's mass, velocity and angular velocity for its owner to integrate, and moves its object
// kinematically. The 3D gravity is a per-world setting.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class World;

class Rigidbody3D : public Behaviour<Rigidbody3D> {
 public:
  float mass = 1;
  Vec3 velocity;
  Vec3 angularVelocity;  // degrees per second about each axis

  // Moves the object to p (world space), as a kinematic body is moved.
  void movePosition(Vec3 p);
};

namespace physics3D {
Vec3 gravity(World& world);
void setGravity(World& world, Vec3 g);
}  // namespace physics3D

}  // namespace spire
