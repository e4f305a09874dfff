#include "scenes/project_settings.h"

#include "platform/physics/layers.h"

namespace spire {

void applyProjectSettings() {
  LayerMask::setLayerName(gameLayers::kDefault, "Default");
  LayerMask::setLayerName(gameLayers::kBlocker, "blocker");
  LayerMask::setLayerName(gameLayers::kFlipWall, "flipWall");
  LayerMask::setLayerName(gameLayers::kHazard, "hazard");
  LayerMask::setLayerName(gameLayers::kPlayer, "player");
}

}  // namespace spire
