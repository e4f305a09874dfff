#pragma once
// A map-preparation helper: fills a tile layer with its map's filler tile (the game never calls
// it; designers use it to start a wall or a solid block from the filler graphic).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class TilemapRenderer;
namespace tiled {
class TiledMap;
}

class getFillerTileBase : public Behaviour<getFillerTileBase> {
 public:
  Ref<TilemapRenderer> tilemap;
  Vec2i mapSize;
  Ref<tiled::TiledMap> mapdata;
  // Logs the filler tile, then sets cells (0..mapSize.x-1, 0..mapSize.y-1) to it.
  void fillMap();
};

}  // namespace spire
