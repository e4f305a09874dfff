#pragma once
#include "platform/core/scene.h"

namespace spire {
// "field0-0": the first field, one floor from the tower's tile sets with portals into the side
// levels on its big-treasure spots, facade decorations and a ring of clouds.
void registerFieldScene(SceneRegistry& registry);
}  // namespace spire
