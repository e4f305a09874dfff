#include "hazards/main_menu_enemy.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_animator.h"

namespace spire {

void mainMenuEnemy::onCreate() {
  startingLocation = transform().localPosition();
  rigidbody = Ref<Rigidbody2D>(object().getComponent<Rigidbody2D>());
}

void mainMenuEnemy::fixedUpdate(float dt) {
  wasGrounded = grounded;
  currentSpeed = walkStep(dt, false, grounded);
  bool& groupGrounded = menuWalkerSession::of(world()).groupGrounded;
  if (grounded) {
    groupGrounded = true;
  } else if (wasGrounded) {
    groupGrounded = false;
  }
  if (auto* a = animator.get()) a->UpdateSprite(groupGrounded, false, false, false, false, false, false, false);
  if (transform().localPosition().y < -30) {
    transform().setLocalPosition(startingLocation);
    if (auto* body = rigidbody.get()) {
      body->setVelocity({});
      body->setAngularVelocity(0);
    }
  }
}

void mainMenuEnemy::onPointerDown(const PointerEvent&) { randomForce(); }

void mainMenuEnemy::randomForce() {
  const float a = world().random().rangeFloat(0, 6.2831853f);
  if (auto* body = rigidbody.get()) body->addForce(Vec2{std::cos(a), std::sin(a)} * clickForce);
}

}  // namespace spire
