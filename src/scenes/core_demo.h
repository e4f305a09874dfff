#pragma once
#include "platform/core/scene.h"

namespace spire {
// "coreDemo": a few objects that log their lifecycle, a routine and a scheduled call.
void registerCoreDemoScene(SceneRegistry& registry);
}  // namespace spire
