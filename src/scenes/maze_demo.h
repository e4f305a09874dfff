#pragma once
#include "platform/core/scene.h"

namespace spire {
// "maze": a 31 x 21 maze of the tower's bricks on one screen, a new one every start (clock-seeded).
void registerMazeDemoScene(SceneRegistry& registry);
}  // namespace spire
