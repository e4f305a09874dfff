/*
 * Turns the player's touch into one activation by name, then destroys its own object; colliders
 * without the player tag are ignored.
 */
#include "core/progression_object.h"

#include "core/game_constants.h"
#include "core/simple_progression.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace spire {

void progressionObject::onTriggerEnter(Collider2D& other) {
  if (!other.object().compareTag(gameTags::kPlayer)) return;
  simpleProgression::activate(targetName);
  world().destroy(object());
}

}  // namespace spire
