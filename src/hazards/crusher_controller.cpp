#include "hazards/crusher_controller.h"

#include "core/sound_cues.h"
#include "hazards/mechanism_rules.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/queries.h"
#include "platform/render/particle_system.h"

namespace spire {

namespace rules = mechanismRules;

void crusherController::start() {
  if (!body)
    if (auto* b = object().getComponent<Rigidbody2D>()) body = Ref<Rigidbody2D>(b);
  position_ = transform().position().xy();
  originalPos = rules::riseStop(position_, fallSpeed, slowRise);
  if (auto* h = hurtbox.get()) h->setEnabled(false);
}

// Only a crusher at rest can be set off again: the test is on the speed it is heading for, which
// a fall or a rise never leaves at zero (their current speed starts from zero each time).
void crusherController::onTriggerEnter(Collider2D& other) {
  if (!resting()) return;
  if (other.transform().position().y < transform().position().y + groundtest.y) Fall();
}

void crusherController::Fall() {
  position_ = transform().position().xy();  // at rest the transform is the truth
  falling = true;
  targetSpeed = fallSpeed;
  moveSpeed = {};
  if (auto* h = hurtbox.get()) h->setEnabled(true);
  soundCues::playSound(world(), "crusher");
}

void crusherController::Rise() {
  moveSpeed = {};
  if (auto* p = particles.get()) p->play();
  falling = false;
  targetSpeed = fallSpeed * -slowRise;
  if (auto* h = hurtbox.get()) h->setEnabled(false);
}

void crusherController::place(Vec2 p) {
  position_ = p;
  if (auto* b = body.get()) {
    b->moveTo(p);  // a kinematic move: whatever stands on it is carried
  } else {
    Vec3 t = transform().position();
    transform().setPosition({p.x, p.y, t.z});
  }
}

void crusherController::fixedUpdate(float dt) {
  if (resting()) return;
  moveSpeed = rules::approachSpeed(moveSpeed, targetSpeed, smoothing);
  place(position_ + moveSpeed * dt);
  if (falling) {
    QueryFilter f{groundMask, QueryFilter::Triggers::Ignore, &object()};
    if (physics2D::overlapCircle(world(), position_ + groundtest, 0.1f, f)) Rise();
  } else if (rules::riseEnds(originalPos, position_, targetSpeed)) {
    moveSpeed = targetSpeed = {};
  }
}

}  // namespace spire
