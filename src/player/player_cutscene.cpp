#include "player/player_cutscene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_animator.h"
#include "player/player_movement.h"

namespace spire {

void playerCutscene::onCreate() {
  if (!movement) movement = Ref<PlayerMovement>(object().getComponent<PlayerMovement>());
  if (!animator) animator = Ref<PlayerAnimator>(object().getComponent<PlayerAnimator>());
  colliders.clear();
  for (Collider2D* c : object().getComponentsInChildren<Collider2D>(true)) colliders.emplace_back(c);
  setEnabled(false);
}

void playerCutscene::moveToPoint(Vec3 pos, float speed, bool waitUntilGrounded, bool returnControlAfter) {
  // The glide's pace comes from this move's own length; a move of length 0 or a speed of 0 gets
  // the shortest smoothing time rather than a division by zero.
  const float distance = Vec3::distance(transform().position(), pos);
  smoothTime = speed > 0 && std::isfinite(speed) ? distance / speed : 0;
  target = pos;
  waitForGround = waitUntilGrounded;
  returnControl = returnControlAfter;
  landed_ = false;
  velocity = {};
  toggleCutscene(true);
  if (auto* m = movement.get()) {
    m->Flip(target.x > transform().position().x);
    if (!waitUntilGrounded) m->toggleStatic(true);
  }
}

void playerCutscene::toggleCutscene(bool on) {
  isMoving = on;
  setEnabled(on);
  for (const Ref<Collider2D>& c : colliders)
    if (auto* col = c.get()) col->setEnabled(!on);
  if (auto* m = movement.get()) {
    if (on || !returnControl) {
      m->noMovement = true;
      // The script holds the two inputs, nothing pressed: keys, pad and touch are not read, and
      // one held when the move began is let go rather than turned into a jump.
      m->scripted = {true, false, false};
      if (!on) m->toggleStatic(false);
    } else {
      m->noMovement = false;
      m->scripted.active = false;
      m->toggleStatic(false);
    }
  }
  debugLog::info(on ? "True" : "False");
}

void playerCutscene::fixedUpdate(float dt) {
  if (!waitForGround || landed_) return;
  PlayerMovement* m = movement.get();
  Rigidbody2D* body = m ? m->m_Body2D.get() : nullptr;
  if (!m || !body) return;
  // The colliders are off, so nothing stops the fall: look ahead along this step's drop (and a
  // little more) and set the feet down on the first ground below.
  const Vec3 p = transform().position();
  SceneObject* check = m->m_GroundCheck.get();
  const float feetY = check ? check->transform().position().y - p.y : 0;
  const Vec2 feet{p.x, p.y + feetY};
  const float drop = std::max(0.0f, -body->velocity().y) * dt + PlayerMovement::k_GroundedRadius;
  const QueryFilter ground{m->m_WhatIsGround, QueryFilter::Triggers::Ignore, &object()};
  RaycastHit2D hit = physics2D::raycast(world(), feet + Vec2{0, PlayerMovement::k_GroundedRadius}, {0, -1},
                                        drop + PlayerMovement::k_GroundedRadius, ground);
  if (!hit) return;
  body->setVelocity({0, 0});
  // Ground already inside the foot circle: it stands; only a drop that would pass it is set back.
  if (hit.distance > 2 * PlayerMovement::k_GroundedRadius) transform().setPosition({p.x, hit.point.y - feetY, p.z});
  m->toggleStatic(true);  // held there until the glide starts
  landed_ = true;
}

void playerCutscene::update(float dt) {
  PlayerMovement* m = movement.get();
  if (!m) return;
  Vec3 p = transform().position();
  if (waitForGround) {
    if (!m->isGrounded && !landed_) return;
    waitForGround = false;
    m->toggleStatic(true);
    if (std::abs(target.y - p.y) < levelBand) target.y = p.y;
  }
  p = mathf::smoothDamp(p, target, velocity, smoothTime, m->runSpeed.y * 0.2f, dt);
  transform().setPosition(p);
  if (auto* a = animator.get()) a->UpdateSprite(m->isGrounded, false, false, false, false, false, false, false);
  if (Vec3::distance(p, target) < arriveDistance) toggleCutscene(false);
}

}  // namespace spire
