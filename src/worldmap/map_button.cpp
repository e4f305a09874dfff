/*
 * Logs a pressed marker's levelIndex, assigned by GameMap::start, and stores it in lastTapped
 * without changing the selection.
 */
#include "worldmap/map_button.h"

#include <string>

#include "platform/core/log.h"
#include "worldmap/game_map.h"

namespace spire {

void MapButton::onPointerDown(const PointerEvent&) {
  debugLog::info("levelSelect: marker " + std::to_string(levelIndex));
  if (GameMap* map = GameMap::self.in(world())) map->lastTapped = levelIndex;
}

}  // namespace spire
