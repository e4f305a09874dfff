#pragma once
#include "platform/core/scene.h"

namespace spire {

// "mainMenu": the title, the menu wall (PLAY, OPTIONS, the project's page, QUIT on desktops)
// and the options screen with its volume sliders, switches, save, reset and back.
void registerMainMenuScene(SceneRegistry& registry);

}  // namespace spire
