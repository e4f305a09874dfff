#pragma once
#include "platform/core/scene.h"

namespace spire {
// "climbTest": a short shaft the player is lifted up through on its own, so the level rules,
// the level end and the wipe back to the menu can be watched in a headless run.
void registerClimbTestScene(SceneRegistry& registry);
}  // namespace spire
