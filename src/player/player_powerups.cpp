/*
 * Turns picked-up items into effects and hits into lost hearts, a fall, a bounce or a defeat.
 * powerupAction either adds a follower object, raises the movement's runSpeed.y or adds health;
 * update then runs down the timers and drags the followers along. followerObjs and followerCount
 * change together in addFollower and useFollower, so the limit and the spending agree.
 * deathSequence and the height check in update both start defeat, and loadingDefeat keeps a second
 * one from starting during its wait.
 */
#include "player/player_powerups.h"

#include <cmath>

#include "core/sound_cues.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_animator.h"
#include "player/player_movement.h"
#include "player/powerup_item.h"

namespace spire {

// The text doubles as the follower object's name: addFollower sets it and useFollower searches by
// it, so each follower type needs its own.
const char* PlayerPowerups::nameOf(itemType t) {
  switch (t) {
    case itemType::NONE: return "NONE";
    case itemType::AIRJUMP: return "AIRJUMP";
    case itemType::KEY: return "KEY";
    case itemType::HEALTH: return "HEALTH";
    case itemType::SPEED: return "SPEED";
  }
  return "NONE";
}

void PlayerPowerups::onCreate() {
  if (!movement) movement = Ref<PlayerMovement>(object().getComponent<PlayerMovement>());
  if (!Animator) Animator = Ref<PlayerAnimator>(object().getComponent<PlayerAnimator>());
  killHeight = transform().position().y - 40;
  for (itemType t : {itemType::NONE, itemType::AIRJUMP, itemType::KEY, itemType::HEALTH, itemType::SPEED})
    followerCount[t] = 0;
}

void PlayerPowerups::update(float dt) {
  PlayerMovement* move = movement.get();
  const bool bouncing = move && move->bouncing;
  // The countdown waits out a bounce. With 1.5 s left the remainder by 0.4 is 0.3, so the player
  // shows; with 1.3 s it is 0.1, hidden.
  if (invincible && !bouncing) {
    if (invincibleTimer > 0) {
      invincibleTimer -= dt;
      // 0.2 s shown, 0.2 s hidden.
      if (auto* a = Animator.get()) a->blink(std::fmod(invincibleTimer, 0.4f) > 0.2f);
    } else {
      invincible = false;
      if (auto* a = Animator.get()) a->blink(true);
    }
  }
  if (speedTimer > 0) {
    // The old speed goes back in the frame that takes the timer below zero.
    if (speedTimer - dt < 0 && move) move->runSpeed.y = oldSpeed;
    speedTimer -= dt;
  }
  const Vec3 me = transform().position();
  for (size_t i = 0; i < followerObjs.size(); ++i) {
    SceneObject* f = followerObjs[i].get();
    if (!f) continue;
    Vec3 p = f->transform().position();
    Vec3 d = p - me;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float leash = 2.0f * float(i) + 1;
    if (len > leash) {
      // The goal lies on the line to the player at leash length, and each frame covers 15% of the
      // way there: the first follower, 5 units off, heads for 1 and moves 0.6. The leash is at
      // least 1, so len cannot be zero here.
      Vec3 goal = me + d * (leash / len);
      f->transform().setPosition(p + (goal - p) * 0.15f);
    }
  }
  if (me.y < killHeight && !loadingDefeat) defeatRoutine_ = startRoutine(defeat());
}

void PlayerPowerups::powerupAction(powerupItem& item) {
  switch (item.type) {
    case itemType::AIRJUMP:
    case itemType::KEY:
      if (followerCount[item.type] > 2) return;  // three of a kind at most; the item stays
      addFollower(item);
      break;
    case itemType::SPEED:
      if (auto* move = movement.get()) {
        // Saved only when no boost is running, or a second item would save the boosted speed as
        // the old one. Time adds up: 1.5 s left plus 4 gives 5.5.
        if (speedTimer <= 0) oldSpeed = move->runSpeed.y;
        speedTimer += speedTime;
        move->runSpeed.y = uppedSpeed;
      }
      break;
    case itemType::HEALTH: gameManager::adjustHealth(1); break;
    case itemType::NONE: break;
  }
  soundCues::playSound(world(), "pickup");
  item.pickup();
}

void PlayerPowerups::addFollower(powerupItem& item) {
  SceneObject* tmpl = followerTemplate.get();
  if (!tmpl) return;
  SceneObject& f = world().instantiate(*tmpl, item.transform().position(), Quat::identity());
  f.transform().setLocalScale(item.transform().localScale());
  f.setName(nameOf(item.type));
  f.setActive(true);
  if (auto* sr = f.getComponentInChildren<SpriteRenderer>(true)) sr->sprite = item.GetSprite();
  followerObjs.push_back(Ref<SceneObject>(&f));
  followerCount[item.type] += 1;
}

bool PlayerPowerups::useFollower(itemType type) {
  if (followerCount[type] <= 0) return false;
  const char* name = nameOf(type);
  for (size_t i = followerObjs.size(); i-- > 0;) {
    SceneObject* f = followerObjs[i].get();
    if (!f || f->name() != name) continue;
    world().destroy(*f);
    // Later followers move up one place, so their leash gets 2 units shorter.
    followerObjs.erase(followerObjs.begin() + long(i));
    followerCount[type] -= 1;
    return true;
  }
  return false;
}

void PlayerPowerups::deathSequence() {
  if (auto* move = movement.get()) move->Fall();
  debugLog::info("DEATH");
  if (!loadingDefeat) defeatRoutine_ = startRoutine(defeat());
}

bool PlayerPowerups::damage(damageType type) {
  if (!enabled() || invincible) return false;
  PlayerMovement* move = movement.get();
  switch (type) {
    case damageType::DEATH: deathSequence(); break;
    case damageType::FALL:
      if (move) move->Fall();
      soundCues::playSound(world(), "hurt");
      break;
    case damageType::BOUNCE:
      soundCues::playSound(world(), "hurt");
      gameManager::adjustHealth(-1);
      // Read after the loss: a health of 0 still bounces, and only a value below it starts the
      // death.
      if (levelRulesSession::of(world()).health < 0) deathSequence();
      else if (move) move->setBouncing(true, 0);
      break;
  }
  if (auto* a = Animator.get()) a->spawnParticles(0);
  invincible = true;
  invincibleTimer = invincibleTime;
  return true;
}

Routine PlayerPowerups::defeat() {
  loadingDefeat = true;
  co_await waitSeconds(2);
  loadingDefeat = false;
  gameManager::gameOver();
}

}  // namespace spire
