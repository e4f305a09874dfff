/*
 * Takes two signs from the scale once, at start, and multiplies the force by them at each player
 * contact, so a scale changed later does not alter the throw.
 */
#include "hazards/pinball_bumper.h"

#include "core/sound_cues.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collision2d.h"
#include "player/player_movement.h"

namespace spire {

void pinballBumper::start() {
  const Vec3 s = transform().lossyScale();
  // A zero scale has no side; it throws as drawn unmirrored.
  dir = {s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f};
}

void pinballBumper::onContactBegin(const Collision2D& contact) {
  SceneObject& other = contact.object();
  if (!other.compareTag("Player")) return;
  auto* move = other.getComponent<PlayerMovement>();
  if (!move) return;
  // With force (30, 30) and dir (-1, 1) the throw is (-30, 30).
  move->Impulse({force.x * dir.x, force.y * dir.y});
  ++hits;
  soundCues::playSound(world(), "bumper");
}

}  // namespace spire
