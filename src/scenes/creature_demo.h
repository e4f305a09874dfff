#pragma once
#include "platform/core/scene.h"

namespace spire {
// "creatureDemo": every creature kind on a few brick ledges, three main-menu walkers that jump
// when clicked, and the player, for looking at them and driving them through the control port.
void registerCreatureDemoScene(SceneRegistry& registry);
}  // namespace spire
