#pragma once
// A collectable item: when the player's collider enters its trigger area it hands itself to the
// player's PlayerPowerups and hides. An item with a respawn time comes back that long after it
// was taken; a hidden item keeps its trigger, and `pickedUp` stops it from being taken twice.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "player/player_powerups.h"

namespace spire {

class SpriteRenderer;

class powerupItem : public Behaviour<powerupItem> {
 public:
  PlayerPowerups::itemType type = PlayerPowerups::itemType::NONE;
  float respawnTimer = 0;
  bool pickedUp = false;
  Ref<SpriteRenderer> renderer;  // found in the children on creation

  void onCreate() override;
  void onTriggerEnter(Collider2D& other) override;
  void pickup() { changeState(false); }
  void changeState(bool input);
  Sprite GetSprite() const;
};

}  // namespace spire
