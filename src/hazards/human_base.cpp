#include "hazards/human_base.h"

#include "core/camera_cues.h"
#include "core/game_manager.h"
#include "core/sound_cues.h"
#include "hazards/camera_sight.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_movement.h"

namespace spire {

void humanBase::start() { jumpTimer = world().random().rangeFloat(jumpTime.x, jumpTime.y); }

void humanBase::fixedUpdate(float dt) {
  if (launching) {
    launchStep(dt);
    return;
  }
  // The hop goes the way it faced before this step's turn test.
  const bool facedRight = facingRight;
  currentSpeed = walkStep(dt, false, grounded);
  if (!grounded) return;
  jumpTimer -= dt;
  if (jumpTimer < 0) {
    if (auto* body = rigidbody.get())
      body->addForce({jumpForce * (facedRight ? 5.0f : -5.0f), jumpForce * body->gravityScale()});
    jumpTimer = world().random().rangeFloat(jumpTime.x, jumpTime.y);
  }
}

void humanBase::onTriggerEnter(Collider2D& other) {
  if (launching || !other.object().compareTag("Player")) return;
  const Vec3 d3 = transform().position() - other.object().transform().position();
  const Vec2 d = Vec2{d3.x, d3.y}.normalized();
  if (auto* c = collider2D.get()) c->setEnabled(false);
  if (auto* body = rigidbody.get()) {
    body->setVelocity(d * 20);
    body->addTorque(static_cast<float>(world().random().rangeInt(-360, 359)));
    body->setConstraints(rigidbodyConstraints2D::none);
  }
  if (auto* r = rend.get()) r->sortingOrder = 10000;
  launching = true;
  currentSpeed = 0;
  cameras_ = sightCameras(world());
  if (auto* player = other.object().getComponentInParent<PlayerMovement>()) player->startKick();
}

void humanBase::launchStep(float dt) {
  if (removed_) return;
  if (auto* body = rigidbody.get()) {
    if (body->gravityScale() > 0) transform().translate({0, 0, -100 * dt});
    body->setGravityScale(body->gravityScale() - 30 * dt);
  }
  const SpriteRenderer* r = rend.get();
  if (!r || !seenByAnyCamera(*r, cameras_)) destroySelf();
}

void humanBase::destroySelf() {
  // Several physics steps can run before the end-of-frame destroy: the tower grows once.
  if (removed_) return;
  removed_ = true;
  world().destroy(object());
  gameManager::addTopHeight(meters);
  soundCues::playSound(world(), "construction");
  cameraCues::of(world()).shookShort.invoke({0.08f, 0.1f, 25, 5, 1});
}

}  // namespace spire
