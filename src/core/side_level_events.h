#pragma once
// The side levels' signals. Portals and the level manager raise them; the player, the bending and
// the HUD subscribe, so the side-level code includes none of them. One set per world, like
// levelEvents; listeners are keyed by their component and capture a Ref to it.
#include "platform/core/event.h"
#include "platform/core/world_system.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
class World;

class sideLevelEvents : public WorldSystem {
 public:
  static sideLevelEvents& of(World& world);

  Event<SceneObject&, Vec3> portalEntered;  // this player spins into a portal toward the point
  Event<> portalDone;                       // the player has been placed: the spin ends
  Event<Vec3> playerPlaced;                 // the player was put here anew: reset what follows it
  Event<bool> sideLevelOpened;              // true: a side level is on top; false: the main level is back
};

}  // namespace spire
