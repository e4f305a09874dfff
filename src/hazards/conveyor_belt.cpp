#include "hazards/conveyor_belt.h"

#include "hazards/belt_material.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "player/player_movement.h"

namespace spire {

namespace {
constexpr float kMaxStepTravel = 1.9f;
}  // namespace

void conveyorBelt::start() {
  if (!rigidbody)
    if (auto* b = object().getComponent<Rigidbody2D>()) rigidbody = Ref<Rigidbody2D>(b);
  beltMaterial = findBeltMaterial(object());
  if (beltMaterial) uvOffset = beltMaterial->mainTextureOffset();
}

void conveyorBelt::update(float dt) {
  if (!beltMaterial) return;
  uvOffset.y -= beltSpeed * dt;
  uvOffset.y -= float(int(uvOffset.y));  // keep it small: a float far from 0 loses the scroll
  beltMaterial->setMainTextureOffset(uvOffset);
}

void conveyorBelt::fixedUpdate(float dt) {
  const Vec2 v = transform().right().xy() * (speed * dt);
  if (auto* p = player.get())
    if (p->isGrounded)
      if (auto* body = p->m_Body2D.get()) body->setVelocity(body->velocity() + v);
  if (auto* body = rigidbody.get()) {
    // Box2D moves a body at most 2 units a step (b2_maxTranslation); a longer set-back would not
    // be made up and the belt would creep away, so the drag is capped just under it.
    Vec2 back = v;
    if (back.length() > kMaxStepTravel) back = back * (kMaxStepTravel / back.length());
    const Vec2 at = body->position();
    body->setPosition(at - back);
    body->moveTo(at);
  }
}

void conveyorBelt::onTriggerStay(Collider2D& other) {
  if (!other.object().compareTag("Player")) return;
  if (auto* m = other.object().getComponent<PlayerMovement>()) player = Ref<PlayerMovement>(m);
}

void conveyorBelt::onTriggerExit(Collider2D& other) {
  if (other.object().compareTag("Player")) player.reset();
}

}  // namespace spire
