#pragma once
// The game's finishing look on a scene's camera: edges drained toward a cool grey, then a paper
// grain over everything, under the scene-change wipe. Two profiles: the tower level's and the
// menus' (softer edges, more paper).
#include "platform/core/scene.h"

namespace spire {

class Camera;

enum class screenLook { tower, menu };

// Puts the look's effects in the camera's stack ahead of the wipe (which must stay last).
void addScreenLook(Camera& camera, screenLook look);

}  // namespace spire
