#pragma once
// Whether any camera would draw a sprite, worked out from the cameras' culling matrices rather
// than from the last rendered frame, so it answers the same in a headless run (no renderer) as
// in a window.
#include <vector>

#include "platform/core/ref.h"

namespace spire {

class Camera;
class SpriteRenderer;
class World;

// The cameras on active objects tagged "MainCamera". Walks the scene: take it once (when a
// creature starts to need it), not every step.
std::vector<Ref<Camera>> sightCameras(World& world);

bool seenByAnyCamera(const SpriteRenderer& sprite, const std::vector<Ref<Camera>>& cameras);

}  // namespace spire
