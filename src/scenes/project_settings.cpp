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
  // A kick area only hears the player: no trigger pairs with the tiles it stands among.
  LayerMask::setLayerName(gameLayers::kCreatureSense, "creatureSense");
  for (int other = 0; other < 32; ++other)
    physics.setLayerCollision(gameLayers::kCreatureSense, other,
                              other == gameLayers::kPlayer || other == gameLayers::kHazard);
}

}  // namespace spire
