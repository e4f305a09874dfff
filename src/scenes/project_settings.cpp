#include "scenes/project_settings.h"

#include "platform/physics/layers.h"

namespace spire {

void applyProjectSettings() {
  LayerMask::setLayerName(gameLayers::kDefault, "Default");
  LayerMask::setLayerName(gameLayers::kBlocker, "blocker");
  LayerMask::setLayerName(gameLayers::kFlipWall, "flipWall");
  LayerMask::setLayerName(gameLayers::kHazard, "hazard");
  LayerMask::setLayerName(gameLayers::kPlayer, "player");
  LayerMask::setLayerName(gameLayers::kCreature, "creature");
  // A human walks through the player (its kick area hears the touch) and through other creatures.
  Physics2DSettings& physics = Physics2DSettings::project();
  for (int other : {gameLayers::kHazard, gameLayers::kPlayer, gameLayers::kCreature})
    physics.setLayerCollision(gameLayers::kCreature, other, false);
}

}  // namespace spire
