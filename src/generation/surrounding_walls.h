#pragma once
// Frames the generated tower: a wall on each side, as tall as the generated window, and three
// walls underneath, all faced with the tile set's filler graphic. Built by the generator after
// each generation; every physics step the side walls follow the camera in whole map-tile steps,
// never above maxHeight. Also tells the HUD how high the tower can be climbed.
#include <limits>
#include <memory>
#include <vector>

#include "generation/level_generator_helper.h"
#include "generation/tower_session.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"

namespace spire {

class Material;
class Texture;
class levelGenerator;
class TilemapRenderer;
namespace tiled {
class TiledMap;
}

class surroundingWalls : public Behaviour<surroundingWalls> {
 public:
  // ---- settings
  Ref<SceneObject> wallTemplate;                 // a mesh renderer and, for the side walls, a box collider
  std::shared_ptr<Material> wallMaterial;  // optional, for the tiled faces
  Ref<spire::levelGenerator> levelGenerator;  // set by the generator before the walls are built

  // ---- state
  Ref<tiled::TiledMap> targetMap;
  std::vector<Ref<SceneObject>> spawnedWalls;
  std::vector<Ref<SceneObject>> movingWalls;  // left, right
  std::vector<Ref<SceneObject>> bottomWalls;
  Vec3 mapSize;            // the window in the map root's units
  float spriteSize = 0;    // one map tile's height: the side walls' step
  float tileSize = 0;      // one cell's height
  float currentWallHeight = 0;  // these three in the map root's units
  float maxHeight = std::numeric_limits<float>::infinity();
  // What the HUD shows as the tower's climbable height.
  static inline SessionStatic<towerSession, float, &towerSession::hudMaxHeight> hudMaxHeight;  // the live world's

  void spawnMovingWalls();
  void setMaxHeight(float height);
  void fixedUpdate(float dt) override;
  // The side walls' step toward a camera at height cameraY in the map root's units.
  void follow(float cameraY);
  float localHeight(float worldY) const;

  void removeExistingWalls();
  SceneObject& originalWall(Vec2 size);
  SceneObject& wallInstance(SceneObject& tmpl, Vec2 offset);
  void spawnSpriteRenderers(SceneObject& parent, Vec2 size, const Sprite& tile);
  static std::shared_ptr<Texture> faceTexture(const Sprite& tile);

  // Sets every cell of a tile layer to one tile (map preparation; the game never calls it).
  static void fillMap(TilemapRenderer& tilemap, Vec2i mapSize, uint32_t tile);

 private:
  float rootScale() const;
};

}  // namespace spire
