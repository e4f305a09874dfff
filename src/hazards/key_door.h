#pragma once
// A door that opens for a collected key: when the player enters its trigger area carrying a
// follower of `keyType`, one follower is spent, a few explosions burst around the door and the
// door is destroyed. Without one it stays shut, silently.
//
// Runs: the trigger message only.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "player/player_powerups.h"

namespace spire {

class SceneObject;

class keyDoor : public Behaviour<keyDoor> {
 public:
  PlayerPowerups::itemType keyType = PlayerPowerups::itemType::KEY;
  Ref<SceneObject> explosion;  // template
  int explosionAmount = 2;
  float explosionLife = 2;     // seconds before each burst's copy is removed
  bool opened = false;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace spire
