/*
 * The player passes through two references: `player` while held, `flying_` from the shot until
 * control returns. Whichever is set names someone without control, which is how onDisable() knows
 * whom to free. chargeTimer serves twice, as the countdown while loaded and, running on below
 * zero, as the pause before the next catch.
 */
#include "hazards/bell_cannon.h"

#include "core/sound_cues.h"
#include "hazards/mechanism_rules.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_animator.h"
#include "player/player_movement.h"

namespace spire {

namespace rules = mechanismRules;

void bellCannon::start() {
  if (SceneObject* first = object().child(0)) socket = Ref<SceneObject>(first);
  showArrow(0);
}

void bellCannon::showArrow(int a) {
  shownArrows = a;
  if (auto* cw = arrowCW.get()) cw->setEnabled(rules::showsClockwise(a));
  if (auto* ccw = arrowCCW.get()) ccw->setEnabled(rules::showsCounterClockwise(a));
}

Vec2 bellCannon::barrel() const { return transform().right().xy(); }

void bellCannon::onTriggerEnter(Collider2D& other) {
  // The timer starts at 0 and is just under 0 after a shot, so it needs about a second to fall to
  // -1 and let someone in.
  if (player || chargeTimer > -1 || !other.object().compareTag("Player")) return;
  auto* move = other.object().getComponent<PlayerMovement>();
  SceneObject* s = socket.get();
  if (!move || !s) return;
  player = Ref<PlayerMovement>(move);
  SceneObject& p = move->object();
  p.setParent(s, true);
  p.transform().setRotation(transform().rotation());
  if (p.transform().localScale().x < -0.1f)
    if (auto* anim = move->Animator.get()) anim->Flip(true);
  move->activateMovement(false);
  rotateDir = rules::rotateDirFor(transform().eulerAngles().z);
  chargeTimer = chargeTime;
  soundCues::playSound(world(), "cannon load");
}

void bellCannon::update(float dt) {
  chargeTimer -= dt;
  auto* move = player.get();
  if (!move) return;
  if (SceneObject* s = socket.get()) {
    // The offset turns with the cannon, and the seat is set again each frame so that the player
    // follows the aim.
    Vec3 off = transform().rotation() * Vec3(socketOffset, 0);
    move->transform().setPosition(s->transform().position() + off);
  }
  // Drops whatever speed physics gave the body since the last frame, so none builds up while the
  // player is held.
  if (auto* body = move->m_Body2D.get()) body->setVelocity({});
  move->ballSprite();
  const Vec2 held = move->getButtonTimes();
  if (auto turn = rules::aimTurn(dt, rotationSpeed, held.x > 0, held.y > 0, rotateDir)) {
    showArrow(*turn < 0 ? 1 : 2);
    transform().rotate({0, 0, *turn});
    // Gives back what was taken at the top: with 1.5 left and a dt of 0.02, the timer goes to 1.48
    // and returns to 1.5.
    chargeTimer += dt;  // aiming holds the countdown
  } else {
    showArrow(3);
  }
  if (chargeTimer < 0) Launch();
}

void bellCannon::Launch() {
  auto* move = player.get();
  if (!move) return;
  const Vec2 shot = barrel() * launchSpeed;
  // Clears `player`, hence the local pointer taken above. The impulse comes after it, once the
  // player is detached and upright.
  release();
  move->Impulse(shot);
  soundCues::playSound(world(), "cannon fire");
  // An earlier flight still running would give back control and clear flying_ in the middle of
  // this shot.
  stopRoutine(flight_);
  flying_ = Ref<PlayerMovement>(move);
  flight_ = startRoutine(flight(flying_));
}

// Puts the held player back into the level, upright and unmirrored, still without control.
void bellCannon::release() {
  auto* move = player.get();
  player.reset();
  showArrow(0);
  if (!move) return;
  SceneObject& p = move->object();
  p.setParent(nullptr, true);
  p.transform().setRotation(Quat::identity());
  if (auto* anim = move->Animator.get()) anim->Flip(false);
}

// Counts in physics steps and looks the player up again after each wait, since it may be destroyed
// in between; the routine then simply ends.
Routine bellCannon::flight(Ref<PlayerMovement> shot) {
  // A moment first: the shot starts inside the cannon, maybe against its rim.
  float t = 0;
  while (t < flightTime) {
    co_await nextFixedStep();
    t += world().time().fixedDeltaTime;
    auto* move = shot.get();
    if (!move) co_return;
    if (t > 0.15f && (move->isGrounded || move->wallCheck)) break;
  }
  if (auto* move = shot.get()) move->activateMovement(true);
  flying_.reset();
}

// Hidden or destroyed with the player inside or in flight: the player must not go with it, nor
// stay without control.
void bellCannon::onDisable() {
  // Fetched before release(), which empties the reference.
  auto* held = player.get();
  release();
  if (held) held->activateMovement(true);
  if (auto* f = flying_.get()) f->activateMovement(true);
  flying_.reset();
  stopRoutine(flight_);
}

// If onDisable() has already run, both references are empty and nobody is given control a second
// time.
void bellCannon::onDestroy() { onDisable(); }

}  // namespace spire
