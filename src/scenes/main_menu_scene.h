#pragma once
#include "platform/core/scene.h"

namespace spire {

// "mainMenu": the title, a tower that leans as it is dragged and walkers in the player's looks
// that jump when tapped, the menu wall (PLAY to the world map, OPTIONS, the project's page, QUIT
// on desktops), composed for portrait and landscape,
// and the options screen with its volume sliders, switches, save, reset and back.
void registerMainMenuScene(SceneRegistry& registry);

}  // namespace spire
