#pragma once
// Requests for the main camera rig from code below it (the player, creatures, mechanisms): a
// screen nudge, a short bounce shake, an explosion shake, a jump back onto the target. The rig
// subscribes; a world without one ignores them. One set per world, like levelEvents.
#include "platform/core/event.h"
#include "platform/core/world_system.h"
#include "platform/math/vec.h"

namespace spire {

class World;

class cameraCues : public WorldSystem {
 public:
  struct shortShake {
    float positionStrength = 0, rotationStrength = 0, freq = 0;
    int numBounces = 0;
    float rand = 0;
  };
  struct explosionShake {
    float positionStrength = 0, rotationStrength = 0, duration = 0;
  };
  static cameraCues& of(World& world);

  Event<Vec2, float> nudged;  // amount and time of a screen nudge
  Event<const shortShake&> shookShort;
  Event<const explosionShake&> shookExplosion;
  Event<> resetRequested;  // put the rig on its target at once
};

}  // namespace spire
