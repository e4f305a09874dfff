/*
 * Detaches the player from this object on disable or destroy, and does nothing if it is no longer
 * its child.
 */
#include "player/pause_platform_hold.h"

#include "platform/core/scene_object.h"
#include "player/player_movement.h"

namespace spire {

void pausePlatformHold::onDisable() {
  auto* p = player.get();
  if (!p || !p->object().isChildOf(&object())) return;
  p->object().setParent(nullptr, true);
  p->pausedWalking = false;
}

void pausePlatformHold::onDestroy() { onDisable(); }

}  // namespace spire
