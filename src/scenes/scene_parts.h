#pragma once
// Pieces that several code-built scenes share.
#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class Camera;

// The scene's main camera: orthographic, looking down +z from z = -10, tagged "MainCamera".
Camera& addMainCamera(Scene& scene, float orthographicSize, Rgba background);

}  // namespace spire
