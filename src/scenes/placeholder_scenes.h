#pragma once
#include "platform/core/scene.h"

namespace spire {

// Stand-ins for "introduction" and "mainMenu" until the real scenes exist: each shows and logs
// its name. A name already registered is left alone, so the real scene always wins.
void registerPlaceholderScenes(SceneRegistry& registry);

}  // namespace spire
