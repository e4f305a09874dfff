#pragma once
#include "platform/core/scene.h"

namespace spire {
// "mechanismDemo": one long hall with every mechanism in a row, which the player, running on its
// own, meets one after another: torch, crumbling bridge, crusher, treadmill and its door,
// conveyor belt, key and key door, bumper, bell cannon, quick checkpoint and a tile switch.
void registerMechanismDemoScene(SceneRegistry& registry);
}  // namespace spire
