#pragma once
// The tower level's generator component. It reads the tile templates from imported tile-set
// maps (probing each template's colliders for its openings) and plans floors with the planning
// base; the set-up, streaming and floor window come on top of this.
#include <cstdint>
#include <vector>

#include "generation/floor_planner.h"
#include "generation/level_generator_helper.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

namespace tiled {
class TiledMap;
}
class CompositeCollider2D;

class levelGenerator : public Behaviour<levelGenerator>, public floorPlanner {
 public:
  // ---- settings
  std::vector<objectRef> baseTiles;  // base tile sets; baseTiles[0] also gives filler and start
  std::vector<objectRef> mapTiles;   // map tile sets; floor k uses set k mod count
  objectRef roomTiles;               // optional map of room templates
  float mapScale = 8;                // from an imported map's world size to the tile size
  int32_t seed = 0;                  // when > 0, the shared generator is reseeded at set-up

  // ---- what loading produces
  // [0]: the base list; [i >= 1]: the templates of mapTiles[i - 1]. Shared by every generator.
  static std::vector<std::vector<tile>> allTiles;
  tile fillerTile;
  tile startTile;
  Vec3 tileSize;
  Vec2 offsets[6];              // probe points from a template's top-left corner
  Ref<tiled::TiledMap> mapinfo;  // the map of the last tile set read

  void onCreate() override;

  // ---- loading
  void loadTileSets();
  std::vector<tile> loadTileSet(SceneObject& tileSet, bool isBase);
  tile checkTile(SceneObject& obj);
  static tile checkFlipTile(const tile& t);
  void loadRoomTiles(SceneObject& tileSet);

  // ---- floors
  std::vector<tile>& floorTileList(int32_t k);
  // Floor k of the tower: the first floor (start tile in its bottom-left cell) on the shared
  // generator, later floors on the generator's own copy of it, joined to currentMap's top row.
  // The caller keeps mapOffset and currentMap as the window stands.
  tileGrid planFloor(int32_t k);

 private:
  static bool compositeContains(const CompositeCollider2D& composite, Vec2 worldPoint);
  int32_t nextTileId_ = 0;
};

}  // namespace spire
