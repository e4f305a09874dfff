/*
 * Connects the world's side-level signals to this player's animator and movement. The three
 * handlers are registered in onCreate with this object as their key, and onDestroy removes them by
 * the same key.
 */
#include "player/side_level_player.h"

#include "core/side_level_events.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "player/player_animator.h"
#include "player/player_movement.h"

namespace spire {

void sideLevelPlayer::onCreate() {
  if (!movement) movement = Ref<PlayerMovement>(object().getComponent<PlayerMovement>());
  if (!animator) animator = Ref<PlayerAnimator>(object().getComponent<PlayerAnimator>());
  // The handlers that need the player hold this reference and check it on each call, so a player
  // already gone is skipped.
  const Ref<sideLevelPlayer> me(this);
  sideLevelEvents& events = sideLevelEvents::of(world());
  events.portalEntered.add(this, [me](SceneObject& who, Vec3 target) {
    sideLevelPlayer* p = me.get();
    if (!p) return;
    // The collider that touched the portal may sit on one of the player's children.
    for (SceneObject* o = &who; o; o = o->parent())
      if (o == &p->object()) {
        if (auto* a = p->animator.get()) a->enterPortal(target);
        return;
      }
  });
  events.portalDone.add(this, [] { PlayerAnimator::enteringPortal = false; });
  events.playerPlaced.add(this, [me](Vec3 pos) {
    if (sideLevelPlayer* p = me.get())
      if (auto* m = p->movement.get()) m->setPosition(pos);
  });
}

void sideLevelPlayer::onDestroy() {
  if (auto* events = world().system<sideLevelEvents>()) {
    events->portalEntered.remove(this);
    events->portalDone.remove(this);
    events->playerPlaced.remove(this);
  }
}

}  // namespace spire
