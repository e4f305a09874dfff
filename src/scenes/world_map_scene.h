#pragma once
// The world map scene ("worldMap"): the globe with its towers, the lines between them and the
// location panel.
#include <vector>

#include "worldmap/map_location.h"

namespace spire {

class SceneRegistry;
void registerWorldMapScene(SceneRegistry& registry);

// The map's locations in play order (its scene data): the fields, then the towers.
std::vector<mapLocation> worldMapLocations();

}  // namespace spire
