#pragma once
#include "platform/core/scene.h"

namespace spire {
// "uiDemo": a button that plays a sound, a slider that sets a meter's fill, and the meter.
void registerUiDemoScene(SceneRegistry& registry);
}  // namespace spire
