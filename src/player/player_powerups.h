#pragma once
// The player's items and hurts: keys and air-jump tokens trail behind the player on leashes of
// 1, 3, 5 units (three of a kind at most, newest spent first), speed items boost the run for a
// while, hearts go to the level rules, and damage costs a heart, blinks the player for a spell of
// invulnerability and, at the last heart or 40 units below the start, runs the defeat (2 s, then
// game over). Disabled while the player bounces: then its timers stand still and hits are ignored.
#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace spire {

class PlayerAnimator;
class PlayerMovement;
class SceneObject;
class Transform;
class powerupItem;

class PlayerPowerups : public Behaviour<PlayerPowerups> {
 public:
  enum class itemType { NONE = 0, AIRJUMP = 1, KEY = 2, HEALTH = 3, SPEED = 4 };
  enum class damageType { BOUNCE = 0, FALL = 1, DEATH = 2 };
  static const char* nameOf(itemType t);

  Ref<PlayerMovement> movement;  // found on the object when not set
  Ref<PlayerAnimator> Animator;  // found on the object when not set
  float speedTime = 4;
  float uppedSpeed = 75;
  float invincibleTime = 1.6f;
  Ref<SceneObject> followerTemplate;
  std::vector<Ref<SceneObject>> followerObjs;  // oldest first
  std::map<itemType, int> followerCount;
  float speedTimer = 0;
  float oldSpeed = 0;
  float invincibleTimer = 0;
  bool invincible = false;
  bool loadingDefeat = false;
  float killHeight = 0;

  void onCreate() override;
  void update(float dt) override;

  void powerupAction(powerupItem& item);
  bool damage(damageType type);
  void addFollower(powerupItem& item);
  bool useFollower(itemType type);

 private:
  Routine defeat();
  void deathSequence();
  RoutineHandle defeatRoutine_;
};

}  // namespace spire
