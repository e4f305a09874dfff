/*
 * Resolves the layer and map references, stops with an error if either is missing, and leaves the
 * cell writing to surroundingWalls::fillMap.
 */
#include "generation/filler_tile_base.h"

#include <string>

#include "generation/surrounding_walls.h"
#include "platform/core/log.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"

namespace spire {

void getFillerTileBase::fillMap() {
  TilemapRenderer* layer = tilemap.get();
  const tiled::TiledMap* map = mapdata.get();
  // Both pointers are dereferenced below, and a fillerGid of 0 means the map names no filler, so
  // the layer stays untouched.
  if (!layer || !map || map->fillerGid == 0) {
    debugLog::error("getFillerTileBase: no tile layer, or its map names no filler tile");
    return;
  }
  debugLog::info("filler tile " + std::to_string(map->fillerGid));
  surroundingWalls::fillMap(*layer, mapSize, map->fillerGid);
}

}  // namespace spire
