#pragma once
#include "platform/core/scene.h"

namespace spire {
// "tower0": the first tower level, streamed floor by floor from the shipped tile sets.
void registerTowerScene(SceneRegistry& registry);
}  // namespace spire
