#include "scenes/tower_floors.h"

namespace spire {

// An open floor with a room, a branching one with more rooms and side paths, and a narrow one of
// long corridors. Connect rates stay low: every extra opening is a shortcut past a side path.
std::vector<levelGeneratorHelper::floorSettings> towerFloorSettings() {
  levelGeneratorHelper::floorSettings open;
  open.sidePathAmount = 20;
  open.roomAmount = 1;
  open.horizontalBranchAmount = 1;
  open.probability.connectRateHorizontal = 0.15f;
  open.probability.connectRateVertical = 0.1f;
  open.probability.extrudeTiles = 0.1f;
  open.probability.spawnBuilder = 0.4f;

  levelGeneratorHelper::floorSettings branching = open;
  branching.sidePathAmount = 28;
  branching.roomAmount = 2;
  branching.horizontalBranchAmount = 2;
  branching.probability.connectRateHorizontal = 0.25f;
  branching.probability.connectRateVertical = 0.15f;

  levelGeneratorHelper::floorSettings corridors = open;
  corridors.sidePathAmount = 14;
  corridors.roomAmount = 0;
  corridors.horizontalBranchAmount = 3;
  corridors.probability.connectRateHorizontal = 0.2f;
  corridors.probability.connectRateVertical = 0.2f;
  corridors.probability.useMapTiles = 0.8f;
  return {open, branching, corridors};
}

}  // namespace spire
