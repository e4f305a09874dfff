/*
 * Turns the player's state flags into a sprite, particles and a looping sound, and animates the
 * sprite's transform on top. UpdateSprite picks the look through lookRules, and show puts it on
 * the renderer. Each frame, update runs the landing and take-off squash and, when asked, turns the
 * sprite back upright. The portal routine drives the same transform, so feel stands back while
 * enteringPortal is set.
 */
#include "player/player_animator.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/look_rules.h"
#include "player/player_links.h"

namespace spire {

void PlayerAnimator::onCreate() {
  if (!trail)
    if (auto* t = object().getComponentInChildren<TrailRenderer>(true)) trail = Ref<TrailRenderer>(t);
  if (auto* b = object().getComponent<Rigidbody2D>()) body_ = Ref<Rigidbody2D>(b);
}

void PlayerAnimator::show(int index, bool walking) {
  // An index outside the set keeps the sprite that is already shown.
  if (index < 0 || size_t(index) >= sprites.size()) return;
  const Rigidbody2D* body = body_.get();
  int drawn = lookRules::drawnFrame(index, walking, body ? body->velocity().y : 0, world().time().time, runCycleTime,
                                    airSpeed);
  // A set without the extra frames (a menu walker's) draws the state's sprite.
  if (drawn < 0 || size_t(drawn) >= sprites.size()) drawn = index;
  if (auto* r = renderer.get()) r->sprite = sprites[size_t(drawn)];
  // The two can differ: during a run shown_ may be 0 while drawn_ is 12.
  shown_ = index;
  drawn_ = drawn;
}

void PlayerAnimator::UpdateSprite(bool walking, bool crouching, bool wallPerched, bool ballDrop,
                                  bool gliding, bool superCharging, bool canFlip, bool cancelJump) {
  if (!standalone) {
    if (auto* p = walkParticles.get()) p->emissionEnabled = walking;
    if (auto* p = wallParticles.get()) p->emissionEnabled = wallPerched;
  }
  lookRules::Look look =
      lookRules::pickLook(walking, crouching, wallPerched, ballDrop, gliding, superCharging, canFlip, cancelJump);
  // While walking, the two-frame clock gives the state's index; show replaces it with a run frame
  // where the set has one.
  show(look.walkFrame ? lookRules::walkFrame(world().time().time, animationTime) : look.sprite, look.walkFrame);
  // Some looks, such as the plain crouch, leave the sound alone, so the previous loop plays on.
  if (look.changeSound) playerLinks::setStateSound(world(), look.sound);
}

// Bypasses the look rules and stops the state sound; the next UpdateSprite call chooses afresh.
void PlayerAnimator::setSprite(int index) {
  show(index, false);
  playerLinks::setStateSound(world(), "");
}

void PlayerAnimator::spawnParticles(int i) {
  if (i < 0 || size_t(i) >= particles.size()) return;
  const SceneObject* tmpl = particles[size_t(i)].get();
  if (!tmpl) return;
  SceneObject& copy = world().instantiate(*tmpl, &object());
  // Gone once the last particle of the one-shot has lived its life.
  float life = 0;
  // A duration of 0.5 s and a lifetime of 1 s keep the copy for 1.5 s. Without a particle system
  // the life stays 0.
  if (auto* ps = copy.getComponentInChildren<ParticleSystem>(true))
    life = ps->duration + ps->startLifetime.evaluate(1.0f);
  startRoutine(destroyAfter(Ref<SceneObject>(&copy), life));
}

Routine PlayerAnimator::destroyAfter(Ref<SceneObject> copy, float seconds) {
  co_await waitSeconds(seconds);
  // The copy is a child of this object and may already be gone after the wait.
  if (auto* o = copy.get()) world().destroy(*o);
}

void PlayerAnimator::spriteRotation(Vec2 dir) { spriteRotation(lookRules::directionAngle(dir)); }

void PlayerAnimator::spriteRotation(float z) {
  // For a player facing left, 45 becomes 225, while 0 and negative angles pass unchanged.
  z = lookRules::facingAngle(z, transform().lossyScale().x);
  if (auto* r = renderer.get()) r->transform().setLocalEulerAngles({0, 0, z});
}

void PlayerAnimator::feel(float dt) {
  const Rigidbody2D* body = body_.get();
  SpriteRenderer* r = renderer.get();
  if (!body || !r || enteringPortal) return;
  const float vy = body->velocity().y;
  // Landings and take-offs are recognised by the change in vertical speed since the last call, not
  // by contacts. Going from -15 to 0 gives half the full squash and a puff; landings slower than
  // 10.5 share the minimum of 0.35.
  if (lastVy_ < -6 && vy > -1) {
    // Landing: the harder, the flatter (full at 30 units/s), with a puff from under the feet.
    squashFrom_ = squashOnLanding * mathf::clamp(-lastVy_ / 30, 0.35f, 1.0f);
    squashLeft_ = squashTime;
    if (-lastVy_ > 12) spawnParticles(landingEffect);
  } else if (lastVy_ < 2 && vy > 8) {
    // A negative squash makes the sprite narrower and taller.
    squashFrom_ = -stretchOnTakeOff;
    squashLeft_ = squashTime;
  }
  lastVy_ = vy;
  // At rest the sprite's scale and position are not written.
  if (squashLeft_ <= 0 && squashNow_ == 0) return;
  squashLeft_ = std::max(0.0f, squashLeft_ - dt);
  // With half the time left, the square leaves a quarter of the squash.
  const float k = squashTime > 0 ? squashLeft_ / squashTime : 0;
  squashNow_ = squashFrom_ * k * k;  // eases out
  Transform& t = r->transform();
  t.setLocalScale({1 + squashNow_, 1 - squashNow_, 1});
  // Scaled about its pivot, the sprite's feet would leave the ground: move it back onto them.
  t.setLocalPosition({t.localPosition().x, -feetBelowPivot * squashNow_, t.localPosition().z});
}

void PlayerAnimator::update(float dt) {
  feel(dt);
  if (!returnRotation) return;
  auto* r = renderer.get();
  if (!r) {
    returnRotation = false;
    return;
  }
  Transform& t = r->transform();
  // At 180 degrees a second, a tilt of 90 takes half a second; the last degree is snapped below.
  t.setLocalRotation(Quat::rotateTowards(t.localRotation(), Quat::identity(), 180 * dt));
  if (t.localEulerAngles().length() <= 1) {
    t.setLocalRotation(Quat::identity());
    returnRotation = false;
  }
}

void PlayerAnimator::blink(bool on) {
  if (auto* r = renderer.get()) r->setEnabled(on);
}

void PlayerAnimator::Flip(bool on) {
  if (auto* r = renderer.get()) r->flipX = on;
}

void PlayerAnimator::resetTrail() {
  if (auto* t = trail.get()) t->clear();
}

void PlayerAnimator::setTrailLength(float length) {
  if (auto* t = trail.get()) t->time = length;
}

void PlayerAnimator::enterPortal(Vec3 target) {
  startRoutine(enterPortalRoutine(target));
  Vec3 d = target - transform().position();
  char line[96];
  std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", d.x, d.y, d.z);
  debugLog::info(line);
}

Routine PlayerAnimator::enterPortalRoutine(Vec3 target) {
  enteringPortal = true;
  float rot = 5;
  // Runs until enteringPortal is cleared from outside this routine, then puts the sprite back in
  // place.
  while (enteringPortal) {
    spriteRotation(-(rot * transform().lossyScale().x));
    if (auto* r = renderer.get()) {
      Transform& t = r->transform();
      // Covers a tenth of the remaining distance each frame, so 10 units become 9, then 8.1,
      // slowing towards the target.
      t.setPosition(mathf::lerp(t.position(), target, 0.1f));
      t.setLocalScale(mathf::lerp(t.localScale(), Vec3{}, 0.05f));
    }
    // The angle grows by an eighth of itself, but by at least 1 and at most 30: it goes 5, 6, 7,
    // 8, then speeds up until the cap applies from 240.
    rot += mathf::clamp(rot * 0.125f, 1.0f, 30.0f);
    co_await nextFrame();
  }
  spriteRotation(0.0f);
  // Undoes the shrinking and the drift, so the sprite sits on its parent again at full size.
  if (auto* r = renderer.get()) {
    r->transform().setLocalScale({1, 1, 1});
    r->transform().setLocalPosition({});
  }
}

}  // namespace spire
