/*
 * Offers the item to a player that touches it and switches it between shown and taken.
 * PlayerPowerups::powerupAction calls pickup only when it accepts the item, so a refused one stays
 * available.
 */
#include "player/powerup_item.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace spire {

void powerupItem::onCreate() { renderer = Ref<SpriteRenderer>(object().getComponentInChildren<SpriteRenderer>(true)); }

void powerupItem::onTriggerEnter(Collider2D& other) {
  if (pickedUp || !other.object().compareTag("Player")) return;
  if (auto* p = other.object().getComponent<PlayerPowerups>()) p->powerupAction(*this);
}

void powerupItem::changeState(bool input) {
  // An item built in code may get its sprite child after the component: look again.
  if (!renderer) renderer = Ref<SpriteRenderer>(object().getComponentInChildren<SpriteRenderer>(true));
  pickedUp = !input;
  if (auto* r = renderer.get()) r->setEnabled(input);
  // A respawn time of 0 schedules no return. The reference is checked when the timer fires, since
  // the item may be gone by then.
  if (!input && respawnTimer > 0) {
    Ref<powerupItem> me(this);
    invoke("respawn", respawnTimer, [me] {
      if (auto* i = me.get()) i->changeState(true);
    });
  }
}

Sprite powerupItem::GetSprite() const {
  if (auto* r = renderer.get()) return r->sprite;
  return {};
}

}  // namespace spire
