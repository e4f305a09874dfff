#pragma once
// "levelSelect": the flat level-select map, a row of tower markers (the world map's locations,
// locked past the first open one) with the camera gliding between them, left and right buttons,
// the project's page and the way back; and "tileMapDebug", a tile layer painted by the tile-map
// debug utility beside an untouched copy that shares its tiles.
namespace spire {

class SceneRegistry;
void registerLevelSelectScenes(SceneRegistry& registry);

}  // namespace spire
