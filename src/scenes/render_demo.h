#pragma once
#include "platform/core/scene.h"

namespace spire {
// "renderDemo": a tiled sprite, a rotated and flipped sprite, a lit mesh, world and screen text,
// a trail, particles and a post effect, all on one screen.
void registerRenderDemoScene(SceneRegistry& registry);
}  // namespace spire
