#pragma once
// The floors of "tower0", taking turns as the tower rises. Shared with spire-tower, so the tool
// plans exactly the floors the level streams.
#include <vector>

#include "generation/level_generator_helper.h"

namespace spire {

std::vector<levelGeneratorHelper::floorSettings> towerFloorSettings();

}  // namespace spire
