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
  Ref<SceneObject> conveyorBelt, treadMill, poweredDoor;
};

// The ten templates, as children of `holder` (which should be inactive).
mechanismTemplates addMechanismTemplates(Scene& scene, SceneObject& holder);

// Each template under its component's class name ("crusher", "crumbleBlock", "bellCannon",
// "pinballBumper", "keyDoor", "torch", "quickCheckpoint", "conveyorBelt", "treadMill",
// "poweredDoor"). Copies are scaled by `scale` (tile sets are imported at a scale of their own)
// and take these object properties: conveyorBelt "speed"; quickCheckpoint "toX", "toY" (the
// spot, from the checkpoint, in map pixels); poweredDoor "openX", "openY" (map pixels);
// crusher "fall" (how far it may drop before its trigger stops seeing, map pixels).
void registerMechanismClasses(tiled::TemplateRegistry& registry, const mechanismTemplates& t, float scale);

}  // namespace spire
