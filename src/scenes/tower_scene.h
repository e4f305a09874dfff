#pragma once
#include "platform/core/scene.h"

namespace spire {
// The tower levels ("tower0", "tower1", "tower2"; scenes/tower_levels.h), each streamed floor by
// floor from the shipped tile sets.
void registerTowerScene(SceneRegistry& registry);
}  // namespace spire
