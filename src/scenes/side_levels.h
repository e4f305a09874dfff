#pragma once
#include "platform/core/scene.h"

namespace spire {
// The side levels behind a field's portals, each a hand-made map: "crystalCave",
// "sunkenGarden" and "clockworkHall". Each also runs on its own (its start marker makes a
// player and a camera when no level is underneath).
void registerSideLevelScenes(SceneRegistry& registry);
}  // namespace spire
