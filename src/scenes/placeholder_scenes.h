#pragma once
#include "platform/core/scene.h"

namespace spire {

// A stand-in for "mainMenu" until the real scene exists: the title with PLAY (into "tower0",
// coming back here when the level is won), FIELD and QUIT. It logs its name on start. A name
// already registered is left alone, so the real scene always wins.
void registerPlaceholderScenes(SceneRegistry& registry);

}  // namespace spire
