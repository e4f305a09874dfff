#pragma once
#include "platform/core/scene.h"

namespace spire {

// Stand-ins for "introduction" and "mainMenu" until the real scenes exist. The introduction
// offers CONTINUE on to the main menu; the main menu shows the title with PLAY (into "tower0",
// coming back here when the level is won) and QUIT. Both log their name on start. A name
// already registered is left alone, so the real scene always wins.
void registerPlaceholderScenes(SceneRegistry& registry);

}  // namespace spire
