#pragma once
// A conveyor belt: carries a grounded player standing in its trigger area along the belt's
// right direction, and drags loose bodies lying on it through friction. Its own body never
// moves: each step it is set back by the step's travel and asked to move forward by it, so the
// physics gives it the belt's velocity without it going anywhere. Its texture scrolls to show the
// motion, by scaled time, so it stands still in a pause.
//
// Runs: start() finds the belt's material; update() scrolls it with the frame's dt;
// fixedUpdate() pushes the player and gives the body its velocity with the step's dt; the
// trigger messages note the player.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Material;
class PlayerMovement;
class Rigidbody2D;

class conveyorBelt : public Behaviour<conveyorBelt> {
 public:
  float speed = 2;        // units per second along the belt's right direction
  float beltSpeed = 0.4f; // texture scroll, texture units per second
  Ref<Rigidbody2D> rigidbody;  // kinematic; found on the object when not set
  Ref<PlayerMovement> player;
  std::shared_ptr<Material> beltMaterial;  // the mesh renderer's in the children
  Vec2 uvOffset;

  void start() override;
  void update(float dt) override;
  void fixedUpdate(float dt) override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
};

}  // namespace spire
