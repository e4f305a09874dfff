#pragma once
// The mechanisms as scene data: one template per mechanism, built under an inactive holder so
// only copies are ever live, with every tuning value set here. Each template's origin is its
// base on the floor (the crusher's, the cannon's and the bumper's is their centre), so a map places it with a
// point object where it stands. registerMechanismClasses names them for Tiled object layers.
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace spire {

class SceneObject;
namespace tiled {
class TemplateRegistry;
}

struct mechanismTemplates {
  Ref<SceneObject> crusher, crumbleBlock, bellCannon, pinballBumper, keyDoor, torch, quickCheckpoint;
  Ref<SceneObject> lampSwitch;  // a lever and the row of switchable lamp tiles it switches
  Ref<SceneObject> conveyorBelt, treadMill, poweredDoor;
};

// The templates, as children of `holder` (which should be inactive).
mechanismTemplates addMechanismTemplates(Scene& scene, SceneObject& holder);

// Each template under its component's class name ("crusher", "crumbleBlock", "bellCannon",
// "pinballBumper", "keyDoor", "torch", "quickCheckpoint", "conveyorBelt", "treadMill",
// "poweredDoor"; the lever with its lamp tiles as "lampSwitch"), taking these object properties: conveyorBelt "speed"; quickCheckpoint "toX",
// "toY" (the spot, from the checkpoint); poweredDoor "openX", "openY"; crusher "fall" (how far
// below it the trigger reaches). Distances are in map pixels, which a map imported at `mapScale`
// (tile sets: the generator's) turns into world units; the copies' own size is left to whoever
// places the map's objects (attachTemplateObjects for tile sets).
void registerMechanismClasses(tiled::TemplateRegistry& registry, const mechanismTemplates& t, float mapScale);

}  // namespace spire
