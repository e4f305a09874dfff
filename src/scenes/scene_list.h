#pragma once
#include "platform/core/scene.h"

namespace spire {
// Registers every scene of the game under its name.
void registerGameScenes(SceneRegistry& registry);
}  // namespace spire
