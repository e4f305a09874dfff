#pragma once
#include "platform/core/scene.h"

namespace spire {

// "boot": the game's first scene, the pulsing logo and the start-up logic.
void registerBootScene(SceneRegistry& registry);

}  // namespace spire
