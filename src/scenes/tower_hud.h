#pragma once
// The tower level's heads-up display as scene data: the counters, meters and hearts on a canvas
// that fits portrait and landscape windows, the water surface and the goal marker in the world,
// the floating score and level-complete templates, and the touch buttons.
#include "platform/core/scene.h"

namespace spire {

class Camera;
class gameStateVisuals;

gameStateVisuals& addTowerHud(Scene& scene, Camera& rig);

}  // namespace spire
