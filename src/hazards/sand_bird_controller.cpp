#include "hazards/sand_bird_controller.h"

#include <cmath>

#include "hazards/creature_roster.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {

void sandBirdController::onEnable() { world().getOrAddSystem<creatureRoster>().add(*this); }

void sandBirdController::onDisable() {
  if (auto* r = world().system<creatureRoster>()) r->remove(*this);
}

void sandBirdController::start() {
  if (!boundsFromStart) return;
  const float x = transform().position().x;
  bounds = {bounds.x + x, bounds.y + x};
  boundsFromStart = false;  // copies made from this one are already placed
}

void sandBirdController::update(float dt) {
  Vec3 p = transform().position();
  if (p.x < bounds.x || p.x > bounds.y) {
    const float d = p.x - (bounds.x + bounds.y) / 2 > 0 ? -1.0f : 1.0f;
    speed = d * std::abs(speed);
    // Shown facing its flight in the world, also inside a mirrored tile.
    const float mirror = transform().lossyScale().x < 0 ? -1.0f : 1.0f;
    if (auto* body = birdObject.get()) body->transform().setLocalScale({d * mirror, 1, 1});
  }
  p.x += speed * dt;
  transform().setPosition(p);
}

}  // namespace spire
