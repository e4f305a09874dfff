/*
 * Turns two inputs, left and right, into running, jumping, wall moves and charged moves. Each
 * frame, update works out the run speed and turns device or scripted edges into buttonDown and
 * buttonUp, which mostly leave press times and flags such as crouch, jump and walljump. Each
 * physics step, fixedUpdate spends them: collision refreshes ground and wall contact first, then
 * Move or bounceStep sets the body's velocity. Press times, coyoteTimer and superCharging carry
 * over between steps, so the order inside a step matters.
 */
#include "player/player_movement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/level_events.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "player/look_rules.h"
#include "player/movement_rules.h"
#include "player/pause_platform_hold.h"
#include "player/player_animator.h"
#include "player/player_links.h"

namespace spire {

namespace rules = movementRules;

namespace {
constexpr int kChargingLayer = gameLayers::kHazard;  // hurts what it touches: the charged player
constexpr int kPlayerLayer = gameLayers::kPlayer;

// Shortens the vector without turning it: (3, 4) with a limit of 2.5 is scaled by 0.5 to (1.5, 2).
// The l > 0 test keeps a negative limit from dividing by zero.
Vec2 clampLength(Vec2 v, float maxLength) {
  float l = v.length();
  return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}
}  // namespace

// ---- helpers ------------------------------------------------------------------------------

double PlayerMovement::now() const { return world().time().time; }
float PlayerMovement::stepTime() const { return world().time().deltaTime; }
float PlayerMovement::holdTime(float pressTime) const { return rules::holdTime(pressTime, now()); }
bool PlayerMovement::charging(float pressTime) const {
  return rules::charging(holdTime(pressTime), jumpChargeTime, isGrounded);
}

// Mirrors the x offset with the player, because facing left is a negative x scale: a check point
// at x 0.5 is tested 0.5 to the left at scale -1. The y offset is not scaled.
Vec3 PlayerMovement::localPos(Vec3 p) const {
  Vec3 pos = transform().position();
  return pos + Vec3(p.x * transform().localScale().x, p.y, p.z);
}

// Trigger areas (treasure, items, portals) sit on the tile layers too; they are never ground or wall.
QueryFilter PlayerMovement::solid(LayerMask mask) const {
  return QueryFilter{mask, QueryFilter::Triggers::Ignore, &object()};
}

bool PlayerMovement::touches(Vec2 center, float radius, LayerMask mask) const {
  return physics2D::overlapCircle(world(), center, radius, solid(mask));
}

// x is the left input and y the right; 0 means that input is not held.
Vec2 PlayerMovement::getButtonTimes() const { return {holdTime(pressTimerLeft), holdTime(pressTimerRight)}; }

// ---- creation and the frame ---------------------------------------------------------------

void PlayerMovement::onCreate() {
  if (!m_Body2D)
    if (auto* b = object().getComponent<Rigidbody2D>()) m_Body2D = Ref<Rigidbody2D>(b);
  if (auto* box = object().getComponent<BoxCollider2D>()) footcollider = Ref<BoxCollider2D>(box);
  m_playerColliders.clear();
  for (Collider2D* c : object().getComponents<Collider2D>()) m_playerColliders.emplace_back(c);
  facingRight = transform().localScale().x > 0;
  jumpChargeTimer = 10;
  flipWalls_ = LayerMask::getMask({"flipWall"});  // by name: the project settings place it

  // The level rules know the player by its tag only; the controller makes itself their `player`,
  // now if the rules were created first, else when they announce the level.
  Ref<PlayerMovement> me(this);
  linkToRules();
  levelEvents& events = levelEvents::of(world());
  // The listeners hold a Ref and test it, so an event arriving after the player is gone does
  // nothing. The key, this, is what onDestroy removes them by.
  events.levelStarted.add(this, [me] {
    if (PlayerMovement* m = me.get()) m->linkToRules();
  });
  // The end of the level stops the player where it stands.
  events.levelComplete.add(this, [me](SceneObject& player) {
    PlayerMovement* m = me.get();
    if (!m || &m->object() != &player) return;
    m->activateMovement(false);
    m->toggleStatic(true);
  });
}

// Runs again at every level start, so it leaves a living player in place. Inside this function
// rules is the manager, hiding the namespace alias of the same name.
void PlayerMovement::linkToRules() {
  gameManager* rules = gameManager::self.get();
  if (!rules || rules->temporarySkip || rules->player.alive()) return;
  if (object().compareTag(gameTags::kPlayer)) rules->player = Ref<PlayerMovement>(this);
}

void PlayerMovement::update(float dt) {
  // The combo timer then picks the speed mode: with comboTime (2, 6), a timer above 4 gives mode 2
  // and one above 0 gives mode 1. Mode 0 waits for ground or a wall, so a combo that runs out in
  // mid-air keeps its speed until then. Gliding and super jumps freeze the timer.
  updateHorizontal();
  if (!gliding && !superJump) {
    comboTimer = mathf::clamp(comboTimer, 0.0f, comboTime.y) - dt;
    if (comboTimer > comboTime.y - comboTime.x) setSpeedMode(2);
    else if (comboTimer > 0) setSpeedMode(1);
    else if (wasGrounded || wallPerched) setSpeedMode(0);
  }
  readInputs();
}

void PlayerMovement::readInputs() {
  if (scripted.active != lastScripted_.active) {
    // Whoever takes the inputs over starts from nothing held: a press of the other side neither
    // sticks nor turns into a jump.
    dropHeldInputs();
    // Remembered as nothing held, so an input the script already holds counts as a new press in
    // this same call.
    lastScripted_ = {scripted.active, false, false};
  }
  if (scripted.active) {
    for (bool right : {false, true}) {
      const bool now = right ? scripted.right : scripted.left;
      const bool was = right ? lastScripted_.right : lastScripted_.left;
      if (now && !was) buttonDown(right);
      if (!now && was) buttonUp(right);
    }
    lastScripted_ = scripted;
    return;
  }
  InputSystem* input = &InputSystem::of(world());
  if (input->getButtonDown(buttonNames::pressLeft)) buttonDown(false);
  if (input->getButtonDown(buttonNames::pressRight)) buttonDown(true);
  if (input->getButtonUp(buttonNames::pressLeft)) buttonUp(false);
  if (input->getButtonUp(buttonNames::pressRight)) buttonUp(true);
  float h = input->getAxis(buttonNames::horizontal);
  // The stick gives a position, not events, so a press or release is found by comparing with the
  // last frame's value. That value may be replaced only after this test.
  if (auto call = rules::stickEdge(h, lastStickPosition)) {
    if (call->down) buttonDown(call->right);
    else buttonUp(call->right);
  }
  lastStickPosition = h;
}

// Clears the fields itself rather than through buttonUp, whose release test could ask for a jump.
void PlayerMovement::dropHeldInputs() {
  pressTimerLeft = pressTimerRight = 0;
  playerSession& held = playerSession::of(world());
  held.holdingLeft = held.holdingRight = false;
  crouch = false;
}

void PlayerMovement::setSpeedMode(int i) {
  timeSinceFlip = 0.1f;
  currentSpeedMode = i;
  if (i < 0 || size_t(i) >= speedModes.size()) return;
  const speedMode& m = speedModes[size_t(i)];
  // Moves a share of the remaining gap per call, so a mode change blends in: a 0.02 s step closes
  // 6% of it. An index outside speedModes is still stored above but leaves these values alone.
  float a = 3 * stepTime();
  m_JumpForce = mathf::lerp(m_JumpForce, m.jumpForce, a);
  fallMultiplier = mathf::lerp(fallMultiplier, m.fallMultiplier, a);
  runSpeed = mathf::lerp(runSpeed, m.runSpeed, a);
  if (auto* anim = Animator.get()) anim->setTrailLength(m.trailLength);
}

float PlayerMovement::updateHorizontal() {
  timeSinceFlip += world().time().deltaTime;
  // An acceleration time of 0 counts as fully run through instead of dividing by zero. Mode 0
  // reads the curve backwards, the other modes forwards.
  float t = mathf::clamp01(accelerationTime > 0 ? timeSinceFlip / accelerationTime : 1.0f);
  float k = acceleration.evaluate(currentSpeedMode == 0 ? 1 - t : t);
  float speed = runSpeed.x + k * (runSpeed.y - runSpeed.x);
  horizontalMove = speed * (facingRight ? 1.0f : -1.0f);
  if (isGrounded) horizontalMove *= playerLinks::treadmillDrain(treadmill, transform());
  // Stored as distance per physics step; Move multiplies by 10 to get a velocity. A speed of 40 at
  // a 0.02 s step is stored as 0.8 and becomes 8 units/s.
  horizontalMove *= world().time().fixedDeltaTime;
  return horizontalMove;
}

// ---- inputs -------------------------------------------------------------------------------

void PlayerMovement::buttonDown(bool right) {
  if (!enabled()) return;
  updateHorizontal();
  // The credit from preCharge dates the press back: a credit of 0.1 at time 12 stores 11.9, as if
  // the input had gone down earlier.
  float pressed = float(now()) - rules::preCharge(right, facingRight, sameDirectionCharge, jumpChargeTime);
  if (right) {
    pressTimerRight = pressed;
    playerSession::of(world()).holdingRight = true;
  } else {
    pressTimerLeft = pressed;
    playerSession::of(world()).holdingLeft = true;
  }
  // The press time is already recorded, so a hold begun while movement is blocked still counts;
  // only the crouch, the turn and the action are dropped.
  if (noMovement) return;
  crouch = true;
  // Turning while perched is what asks for a wall jump. Flip also drops a pending jump.
  if (right != facingRight) Flip(right);
  // Stays set until a physics step has run its move, so a press between two steps is not lost.
  actionDown = true;
}

void PlayerMovement::buttonUp(bool right) {
  if (!enabled()) return;
  // The character keeps crouching while the other input is still held.
  if (pressTimerLeft == 0 || pressTimerRight == 0) crouch = false;
  // Read before the timer is cleared below; afterwards there would be no hold left to judge. The
  // crouch test above relies on the same order.
  float hold = holdTime(right ? pressTimerRight : pressTimerLeft);
  jump = rules::releaseJumps(hold, jumpChargeTime, superCharging, cancelJump);
  if (right) {
    pressTimerRight = 0;
    playerSession::of(world()).holdingRight = false;
  } else {
    pressTimerLeft = 0;
    playerSession::of(world()).holdingLeft = false;
  }
  pausedWalking = false;
  pauseBeforeInput = false;
  // Counted down in fixedUpdate: at a 0.02 s step it goes 0.03, 0.01, -0.01, and the fourth step
  // clears jump after its Move, so four moves get the chance to use the request.
  if (jump) bufferedJump = 0.05f;
}

// May overshoot; update clamps the timer to comboTime.y before using it.
void PlayerMovement::addCombo(float multiplier) { comboTimer += comboTime.x * multiplier; }

// ---- the physics step ---------------------------------------------------------------------

void PlayerMovement::fixedUpdate(float dt) {
  Vec2 held = getButtonTimes();
  // Runs before collision, so isGrounded here is still the previous step's answer.
  cancelJump = rules::cancelsJump(held.x, held.y, cancelJumpTime, isGrounded, pauseBeforeInput,
                                  superCharging, superJump);
  if (isFalling) fallThrough();
  else collision(dt);

  if (noMovement || pauseBeforeInput) {
    // Waiting: the body only follows gravity and contacts.
    if (kickTimer > 0) {
      kickTimer -= dt;
      if (kickTimer < 0) pauseBeforeInput = false;
    } else if (cancelJump) {
      pauseBeforeInput = false;
    }
    // Leaving here also freezes actionDown, the jump buffer and superCharging at their present
    // values until the wait ends.
    return;
  }
  if (bouncing) bounceStep(dt);
  else Move();
  // Worked out after the move, so the next step's collision can still see that the player came
  // down charged and tell a ground pound from a plain landing.
  superCharging = charging(pressTimerLeft) && charging(pressTimerRight);
  // A release stays a jump request for the next few steps, so one made just before landing counts.
  if (bufferedJump > 0) bufferedJump -= dt;
  else jump = false;
  actionDown = false;
}

void PlayerMovement::collision(float dt) {
  int touching = 0;
  for (const Vec3& p : m_WallCheck)
    if (touches(localPos(p).xy(), k_WallRadius, m_WhatIsWall)) ++touching;
  // A single touching point, such as one catching a corner, is not a wall. Two make a wall to
  // perch on, three also stop the run.
  wallCheck = touching > 1;
  if (touching > 2) pausedWalking = true;  // facing a wall stops the run

  coyoteTimer = rules::decayJumpMark(coyoteTimer, dt);
  isGrounded = false;
  SceneObject* check = m_GroundCheck.get();
  Vec2 feet = (check ? check->transform().position() : transform().position()).xy();
  // The player's own colliders never count as ground. More than a handful of ground colliders
  // under one foot circle does not happen in our levels; the rest would only repeat the landing.
  std::array<Collider2D*, 8> found{};
  size_t n = physics2D::overlapCircleAll(world(), feet, k_GroundedRadius, solid(m_WhatIsGround), found);
  // The min keeps the loop inside the array whatever count the query returns.
  for (size_t i = 0; i < std::min(n, found.size()); ++i) {
    Collider2D* c = found[i];
    // The landing part runs once: wasGrounded is set inside it, so a second collider in the same
    // step skips it, as do later steps on the ground.
    if (!wasGrounded) {
      Vec2 held = getButtonTimes();
      // A pound sets pauseBeforeInput, so fixedUpdate returns before this step's Move.
      if (superCharging && rules::poundsGround(held.x, held.y)) groundPoundImpact();
      else resetTimers();
      flipTime = float(now());
      wasGrounded = true;
      playerLinks::playSound(world(), "land");
    }
    isGrounded = true;
    wallPerched = false;
    // Touching ground restarts the grace time, but a value above 10 is kept, so contact just after
    // a jump does not wipe the jump mark.
    if (coyoteTimer <= 10) coyoteTimer = 0;
    if (c->object().compareTag("pause")) {
      pausePlatform(&c->object());
      wasGrounded = true;
    }
  }
  // Cancels the wall stop set above when the player is in the air, so it holds back only a run on
  // the ground.
  if (pausedWalking && !wasGrounded) pausedWalking = false;
}

void PlayerMovement::resetTimers() {
  // A held input starts a fresh hold on landing, credited as if pressed now.
  if (pressTimerLeft > 0)
    pressTimerLeft = float(now()) - rules::preCharge(false, facingRight, sameDirectionCharge, jumpChargeTime);
  if (pressTimerRight > 0)
    pressTimerRight = float(now()) - rules::preCharge(true, facingRight, sameDirectionCharge, jumpChargeTime);
}

void PlayerMovement::Move() {
  auto* body = m_Body2D.get();
  if (!body) return;
  const float dt = stepTime();
  const double t = now();

  // Time since the ground was last touched. It runs at half speed while crouching, so a coyoteTime
  // of 0.1 s lasts 0.2 s with an input held.
  coyoteTimer += crouch ? dt * 0.5f : dt;
  // From here on wasGrounded means on the ground or still within the grace time, while isGrounded
  // means real contact.
  wasGrounded = isGrounded || coyoteTimer < coyoteTime;
  Vec2 v{horizontalMove * 10, body->velocity().y};

  // Runs once per crouch, so pressing the second input during a hold does not restart the charge.
  if (crouch && !m_wasCrouching) {
    m_wasCrouching = true;
    jumpChargeTimer = float(t);
    playerLinks::playSound(world(), "crouch");
  }
  if (!crouch) m_wasCrouching = false;

  canFlip = false;
  // flipTime is set on landing or on first touching a wall; the 0.15 s wait keeps the press that
  // brought the player there from flipping at once.
  if (flipTime > 0 && t - flipTime > 0.15 && !m_WallCheck.empty())
    canFlip = touches(localPos(m_WallCheck[0]).xy(), k_WallRadius, flipWalls_);
  if (canFlip && actionDown) {
    wallFlip();
    // Going on would smooth the body toward the run velocity and overwrite what wallFlip set.
    return;
  }

  if (!isGrounded) wallPerch(v, dt);

  if (wasGrounded) {
    // With no wall recorded, the next one counts as a new side and its repeat count starts at 0.
    wallJumpOrigin = wallDirs::none;
    wallPerchTime = 0;
    // The air branch leaves the layer alone, so a super jump stays on the charged layer until a
    // grounded step without a charge.
    object().setLayer(superCharging ? kChargingLayer : kPlayerLayer);
    if (crouch) {
      pausedWalking = true;
      // Only with real contact: during the grace time the body must keep falling.
      if (isGrounded && v.y <= 0 && !superJump) body->setVelocity({0, 0});
    }
    if (jump) {
      // Detaching also sets pausedWalking to false, which undoes the stop a crouch made just
      // above, so the jump keeps its run speed.
      pausePlatform(nullptr);
      if (superJump) return;
      if (superCharging) {
        // Coyote time alone is not ground enough to push off for a super jump.
        if (!isGrounded) {
          jump = false;
          return;
        }
        superJumpAction();
      } else {
        jumpAction();
      }
    }
  } else {
    gliding = false;
    // The glide needs a hold longer than 0.4 of the charge time, 0.2 s for a charge of 0.5 s, so a
    // short tap in the air does not brake the fall.
    if (crouch && !superJump && v.y < 0 && t - jumpChargeTimer > 0.4 * jumpChargeTime && !superCharging) {
      gliding = true;
      // fixedUpdate works this out again before every Move, so it has to be cleared in each
      // gliding step for the sprite and for a release that follows.
      cancelJump = false;
      v.y *= m_glideSpeed;
    }
    // Adds the part of gravity beyond the normal 1: a multiplier of 2.5 with gravity -9.81 and a
    // 0.02 s step adds about -0.29 units/s per step.
    if (!gliding && v.y < 0) v.y += physics2D::gravity(world()).y * (fallMultiplier - 1) * dt;
  }

  if (superJump) {
    Vec2 held = getButtonTimes();
    if (held.x != 0 || held.y != 0) v.x *= 0.5f;
    else pausedWalking = true;
  } else if (!superCharging) {
    ballDrop = false;
  } else if (wasGrounded) {
    pausedWalking = true;
  } else {
    // Charging in the air nearly stops sideways travel; once the hold outlasts the charge time it
    // becomes a ball drop.
    v.x *= 0.1f;
    if (jumpChargeTimer > 0 && t - jumpChargeTimer > jumpChargeTime) ballDrop = true;
  }
  if (pausedWalking) v.x *= 0.00001f;

  // Limits the whole vector, so a very fast fall also takes away sideways speed.
  Vec2 target = clampLength(v, maxSpeed);
  Vec3 smoothed = mathf::smoothDamp(Vec3(body->velocity(), 0), Vec3(target, 0), m_Velocity, m_MovementSmoothing,
                                    std::numeric_limits<float>::infinity(), dt);
  body->setVelocity(smoothed.xy());

  // Has to follow setVelocity above, which would otherwise overwrite the zeroed velocity the wall
  // jump starts from.
  if (walljump) wallJumpAction();
  // The super jump lasts while the body rises and ends with the first falling step.
  if (v.y < 0 && superJump) superJump = false;

  if (auto* anim = Animator.get()) {
    // On the ground the crouch look shows for the first two steps of a hold and again after the
    // full charge: with a 0.02 s step and a 0.5 s charge, below 0.04 s and above 0.5 s.
    float crouchHeld = holdTime(jumpChargeTimer);
    anim->UpdateSprite(std::fabs(horizontalMove) > 0.01f && wasGrounded && !pausedWalking,
                       crouch && (!wasGrounded || crouchHeld > jumpChargeTime || crouchHeld < 2 * dt),
                       wallPerched && (wallPerchTime < maxWallPerchTime || crouch) && flipTime > 0 &&
                           t - flipTime > 0.03,
                       ballDrop, gliding && !wasGrounded, superCharging && isGrounded, canFlip, cancelJump);
  }
}

void PlayerMovement::jumpAction() {
  pausePlatform(nullptr);
  isGrounded = wasGrounded = false;
  jump = false;
  coyoteTimer = rules::kJustJumped;
  auto* body = m_Body2D.get();
  if (!body) return;
  // Cancels the old motion first, so a jump in the grace time is not weakened by the fall already
  // begun.
  body->setVelocity({0, 0});
  float share = rules::jumpShare(now(), jumpChargeTimer, jumpChargeTime);
  body->addForce(rules::jumpForce(m_JumpForce, transform().localScale().x, share));
  playerLinks::playSound(world(), "jump");
  Vec3 s = transform().localScale();
  playerLinks::screenNudge(world(), Vec2{s.x, s.y} / 8, 0.3f);
}

void PlayerMovement::Flip(bool right) {
  // The jump itself happens at the end of the next Move. By then the scale is mirrored, so its
  // sideways push points away from the wall being left.
  if (wallPerched) {
    walljump = true;
    setLastWall();  // before the turn: it records the wall being left
  }
  if (facingRight != right) {
    Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().setLocalScale(s);
    facingRight = right;
  }
  jump = false;
  timeSinceFlip = 0;
}

void PlayerMovement::pausePlatform(SceneObject* platform) {
  // Touching a platform without standing on it counts as leaving: the parent is cleared instead of
  // set.
  if (!wasGrounded) platform = nullptr;
  if (object().parent() != platform) {
    object().setParent(platform, true);
    // A platform in a streamed tile may be hidden or destroyed while it carries the player.
    if (platform) {
      auto* hold = platform->getComponent<pausePlatformHold>();
      // An existing hold component is reused, so repeated landings do not pile up copies.
      if (!hold) hold = &platform->addComponent<pausePlatformHold>();
      hold->player = Ref<PlayerMovement>(this);
    }
  }
  pausedWalking = platform != nullptr;
  if (!platform) return;
  setSpeedMode(0);
  if (auto* body = m_Body2D.get()) body->setVelocity({0, 0});
  debugLog::info("pausing");
  Vec3 p = transform().position();
  // Closes a share of the gap to the platform's centre each step: at 0.02 s it is 32%, so a gap of
  // 1 shrinks to 0.68, then about 0.46.
  p.x = mathf::lerp(p.x, platform->transform().position().x, 16 * stepTime());
  transform().setPosition(p);
}

void PlayerMovement::setPosition(Vec3 pos) {
  transform().setPosition(pos);
  // Comes after the move, so the trail does not stretch from the old place to the new one.
  if (auto* anim = Animator.get()) anim->resetTrail();
  if (auto* body = m_Body2D.get()) body->setVelocity({0, 0});
  playerLinks::resetCameraPosition(world());
  pauseBeforeInput = true;
}

void PlayerMovement::toggleStatic(bool on) {
  if (auto* body = m_Body2D.get()) body->setBodyType(on ? BodyType2D::Static : BodyType2D::Dynamic);
}

// ---- walls --------------------------------------------------------------------------------

void PlayerMovement::wallPerch(Vec2& v, float dt) {
  // Tests the previous step's wallPerched, so it must come before the next line to catch the first
  // touch.
  if (!wallPerched && wallCheck) flipTime = float(now());
  wallPerched = wallCheck && !superJump && !superCharging;
  if (!wallPerched) return;
  if (v.y < 0) {
    wallPerchTime += dt;
    if (crouch) {  // holding toward the wall clings
      if (auto* body = m_Body2D.get()) body->setVelocity({0, 0});
      v = {0, 0};
    }
    // Only falling time counts toward the limit; past it the slide is no longer slowed.
    if (wallPerchTime < maxWallPerchTime) v *= rules::wallSlideFactor(wallPerchTime, m_wallFallSpeed);
  }
  if (crouch && v.y <= 0)
    if (auto* body = m_Body2D.get()) {
      // The step's own gravity would still pull a clinging player down by g x dt every step
      // (0.8 units/s with the player's gravity scale of 4): cancel it so the cling holds still.
      body->addForce(physics2D::gravity(world()) * (-body->gravityScale() * body->mass()));
    }
  // Off the ground, a release beside the wall becomes a wall jump, carried out at the end of Move.
  walljump = walljump || jump;
}

void PlayerMovement::setLastWall() {
  float y = transform().position().y;
  bool sameSide = (wallJumpOrigin == wallDirs::right && facingRight) ||
                  (wallJumpOrigin == wallDirs::left && !facingRight);
  // Leaving the right wall twice and then the left one gives repeat counts of 0, 1 and 0, because
  // only a change of side resets the count. That count sets the lift in wallJumpAction.
  if (sameSide) {
    lastHeight = std::min(y, lastHeight);
  } else {
    repeatedWalljumps = 0;
    lastHeight = y;
  }
  wallJumpOrigin = facingRight ? wallDirs::right : wallDirs::left;
}

void PlayerMovement::wallJumpAction() {
  comboTimer += comboTime.x * 0.25f;
  // All cleared together, so neither the perch nor the same jump request can fire again in the
  // next step.
  wallPerched = walljump = isGrounded = wasGrounded = jump = false;
  coyoteTimer = rules::kJustJumped;
  wallPerchTime = 0;
  if (auto* body = m_Body2D.get()) {
    body->setVelocity({0, 0});
    body->addForce({m_JumpForce * transform().localScale().x, rules::wallJumpLift(repeatedWalljumps) * m_JumpForce});
  }
  playerLinks::playSound(world(), "jump");
  ++repeatedWalljumps;
}

void PlayerMovement::wallFlip() {
  if (m_WallCheck.empty()) return;
  Vec2 base = localPos(m_WallCheck[0]).xy();
  float xs = transform().localScale().x;
  // The callback tells flipOffset whether the check point, shifted sideways by dx, would still
  // touch a flip wall. With no offset returned, the player stays where it is.
  auto offset = rules::flipOffset(xs, [&](float dx) { return touches(base + Vec2{dx, 0}, k_WallRadius, flipWalls_); });
  if (!offset) {
    debugLog::info("no other side");
    return;
  }
  transform().translate({*offset, 0, 0});
  wallJumpOrigin = wallDirs::none;
  coyoteTimer = rules::kJustJumped;
  isGrounded = wasGrounded = jump = false;
  if (auto* body = m_Body2D.get()) {
    body->setVelocity({0, 0});
    body->addForce({m_JumpForce * xs, m_JumpForce});
  }
  playerLinks::playSound(world(), "wallflip");
}

// ---- charged moves ------------------------------------------------------------------------

void PlayerMovement::superJumpAction() {
  isGrounded = wasGrounded = false;
  superJump = true;
  coyoteTimer = rules::kJustJumped;
  jump = false;
  Vec2 held = getButtonTimes();
  // The released input already reads 0: letting go of left leaves (0, 0.8), which faces right.
  // With neither held, 0 > 0 is false and the player faces left.
  Flip(held.y > held.x);  // face the input still held
  playerLinks::playSound(world(), "groundpound");
  if (auto* anim = Animator.get()) anim->spawnParticles(1);
  if (auto* body = m_Body2D.get()) {
    body->setVelocity({0, 1});
    body->addForce({0, m_superJumpForce});
  }
  playerLinks::screenNudge(world(), {0, 0.5f}, 0.2f);
}

void PlayerMovement::groundPoundImpact() {
  if (auto* anim = Animator.get()) anim->spawnParticles(0);
  ballSprite();
  // Read before the timers are overwritten at the end, since the shake depends on how long both
  // were held.
  Vec2 held = getButtonTimes();
  superCharging = false;
  pauseBeforeInput = true;
  // Holds of 0.6 s and 0.8 s have length 1 and give 0.2; a length of 5 or more gives the full 1.
  float m = mathf::clamp01(held.length() / 5);
  playerLinks::shakeShort(world(), m + 0.04f, m, 25, 5, 1);
  // Dated into the future: a release in the next cancelJumpTime + jumpChargeTime cannot jump.
  pressTimerLeft = pressTimerRight = float(now()) + cancelJumpTime;
}

bool PlayerMovement::airJump() {
  // Refuses on the ground, in the grace time and on a wall; false tells the caller that no jump
  // was made.
  if (wasGrounded || wallPerched) return false;
  if (auto* body = m_Body2D.get()) {
    body->setVelocity({0, 0});
    body->addForce({m_JumpForce * transform().localScale().x, m_JumpForce});
  }
  wallJumpOrigin = wallDirs::none;
  if (auto* anim = Animator.get()) anim->spawnParticles(2);
  playerLinks::playSound(world(), "airjump");
  return true;
}

// ---- hits, falls, kicks and throws --------------------------------------------------------

void PlayerMovement::setBouncing(bool on, float bTime) {
  // The timer counts up from bTime, so a negative start lengthens the bounce and a positive one
  // shortens it.
  bounceTimer = bTime;
  bouncing = on;
  if (on) impactPause(0.2f);
  bounceDirection = {facingRight ? 1.0f : -1.0f, 1};
  if (auto* anim = Animator.get()) {
    if (on) anim->spriteRotation(bounceDirection);
    else anim->spriteRotation(0.0f);
  }
  // No further damage, and item timers stand still, while the bounce runs.
  if (auto* foot = footcollider.get()) foot->setEnabled(!on);
  playerLinks::setPowerupsEnabled(powerups, !on);
}

void PlayerMovement::bounceStep(float dt) {
  if (auto* anim = Animator.get()) anim->spriteRotation(bounceDirection);
  bounceTimer += dt;
  float a = acceleration.evaluate(1 - bounceTimer / bounceTime);
  // Set anew every step, so gravity does not bend the path; the curve's value plus 0.5 scales the
  // speed.
  if (auto* body = m_Body2D.get()) body->setVelocity(bounceDirection * ((a + 0.5f) * bounceSpeed));
  ballSprite();
  // Past its time the bounce ends only while heading up, or at four times its length at the
  // latest: with bounceTime 0.5, after 0.5 s rising, otherwise after 2 s.
  if ((bounceTimer > bounceTime && bounceDirection.y > 0) || bounceTimer > 4 * bounceTime) setBouncing(false, 0);
}

void PlayerMovement::onContactBegin(const Collision2D& contact) {
  if (bouncing) {
    if (contact.contacts.empty()) return;
    bounceDirection = rules::reflectBounce(bounceDirection, contact.contacts[0].normal);
    if (auto* anim = Animator.get()) anim->spriteRotation(bounceDirection);
    impactPause(0.02f);
    if (auto* anim = Animator.get()) anim->spawnParticles(2);
    return;
  }
  SceneObject& other = contact.object();
  // The layer is tested first because damageOnContact deals the damage; the other way round every
  // contact would hurt.
  if (other.layer() == kChargingLayer && playerLinks::damageOnContact(powerups)) {
    if (!contact.contacts.empty()) transform().translate(Vec3(contact.contacts[0].normal * 4, 0));
    if (auto* anim = Animator.get()) anim->spawnParticles(3);
  }
  if (other.compareTag("pause")) pausePlatform(&other);
}

void PlayerMovement::Fall() {
  isFalling = true;
  for (auto& c : m_playerColliders)
    if (auto* col = c.get()) col->setEnabled(false);
  // The height the fall is measured from: starting at y 5, fallThrough leaves the colliders off
  // until y is -15 or lower.
  lastHeight = transform().position().y;
}

void PlayerMovement::fallThrough() {
  Vec3 p = transform().position();
  if (p.y > lastHeight - 20) return;
  // Solid again only where it will not end up inside the level.
  if (touches(p.xy(), k_GroundedRadius, m_WhatIsGround)) return;
  for (auto& c : m_playerColliders)
    if (auto* col = c.get()) col->setEnabled(true);
  if (auto* anim = Animator.get()) anim->returnRotation = true;
  isFalling = false;
}

void PlayerMovement::startKick() {
  // fixedUpdate ends this wait once the timer drops below 0; releasing an input ends it earlier.
  pauseBeforeInput = true;
  kickTimer = 0.3f;
  if (auto* anim = Animator.get()) {
    anim->setSprite(lookRules::kKick);
    anim->spawnParticles(3);
  }
  playerLinks::playSound(world(), "menu open");
}

void PlayerMovement::Impulse(Vec2 force) {
  // Runs a whole move first, so its velocity and sprite are the ones replaced below. Called later,
  // it would undo the impulse and the ball sprite.
  Move();
  if ((force.x > 0) != facingRight) Flip(!facingRight);
  ballSprite();
  if (auto* body = m_Body2D.get()) {
    body->setVelocity(force);
    body->addForce(force * stepTime());
  }
  jump = false;
}

void PlayerMovement::ballSprite() {
  if (auto* anim = Animator.get()) anim->setSprite(lookRules::kBall);
}

// ---- the hit pause ------------------------------------------------------------------------

void PlayerMovement::impactPause(float time) {
  // A new pause replaces the running one. The stopped routine never reaches endPause, so the new
  // one has to restore the time scale.
  stopAllRoutines();
  startRoutine(pauseTime(time));
}

Routine PlayerMovement::pauseTime(float time) {
  pausing_ = true;
  world().setTimeScale(0.05f);
  float timer = 0;
  while (timer < time) {
    // Counted in unscaled time: at a scale of 0.05, a pause of 0.2 s would otherwise last 4 s.
    timer += world().time().unscaledDeltaTime;
    co_await nextFrame();
  }
  endPause();
}

void PlayerMovement::endPause() {
  pausing_ = false;
  world().setTimeScale(1);
}

// A pause cut short by the player leaving the game must not leave everything in slow motion.
void PlayerMovement::onDisable() {
  // Turning off only this component does not end the pause here; the object itself must be
  // inactive.
  if (pausing_ && !object().activeInHierarchy()) endPause();
}
void PlayerMovement::onDestroy() {
  if (pausing_) endPause();
  if (auto* events = world().system<levelEvents>()) {
    events->levelStarted.remove(this);
    events->levelComplete.remove(this);
  }
}

}  // namespace spire
