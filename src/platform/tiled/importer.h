#pragma once
// Turns a loaded Tiled map into scene objects, 100 pixels per world unit:
//   map root   TiledMap + Grid; its local origin is the map's top-left corner, y up
//   + layer    one child per layer in layer order (groups hold their layers); a tile layer
//              object sits at the layer's top-left corner (the map's, plus the layer offset) and
//              has a TilemapRenderer whose row 0 is the map's bottom row, drawn below it
//     + "collision N"  one child per physics layer N of the layer's tile collision shapes, on
//              physics layer N, with a CompositeCollider2D over one PolygonCollider2D; the
//              options' leading layers come first, the others follow in ascending order
//     + objects        object layers: one child per object, carrying TiledObject; an object whose
//              class names a registered template is a copy of that template instead
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/tiled/tmx.h"

namespace spire {
class World;
class SceneObject;
}  // namespace spire

namespace spire::tiled {

inline constexpr float kPixelsPerUnit = 100;
// Map property naming the filler tile by its global tile id (the tile's ID in Tiled plus the
// tileset's first gid, which is 1 for a map's first tileset).
inline constexpr const char* kFillerProperty = "fillerTile";

// The map's own data on its root object.
class TiledMap : public Behaviour<TiledMap> {
 public:
  std::string path;
  int width = 0, height = 0;          // tiles
  int tilewidth = 0, tileheight = 0;  // pixels
  Properties properties;
  uint32_t fillerGid = 0;  // 0: the map names no filler
  Sprite fillerTile;       // the filler's sprite (invalid when none)
};

// Cell size of the map's grid in the root's local units (x, y, 0).
class Grid : public Behaviour<Grid> {
 public:
  Vec3 cellSize{1, 1, 0};
};

class TiledLayer : public Behaviour<TiledLayer> {
 public:
  int id = 0;
  LayerType type = LayerType::Tile;
  std::string className;
  Properties properties;
  float opacity = 1;
};

class TiledObject : public Behaviour<TiledObject> {
 public:
  int id = 0;
  std::string type;    // the object's class
  Vec2 size;           // world units
  ObjectShape shape = ObjectShape::Rectangle;
  std::vector<Vec2> points;  // polygon and polyline, world units relative to the object
  uint32_t gid = 0;
  Properties properties;
};

// Templates for object classes. apply sets the template copy's fields from the object's
// properties (the copy already has the object's name, position and rotation).
class TemplateRegistry {
 public:
  using Apply = std::function<void(SceneObject& copy, const Properties& properties)>;
  void add(std::string className, const SceneObject& tmpl, Apply apply = nullptr);
  struct Entry {
    const SceneObject* tmpl = nullptr;
    Apply apply;
  };
  const Entry* find(const std::string& className) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

struct ImportOptions {
  const TemplateRegistry* templates = nullptr;
  // Physics layers whose collision children come first under each layer, in this order: games
  // whose rules read colliders in hierarchy order say here which layers lead.
  std::vector<int> leadingPhysicsLayers;
};

// Builds the objects under parent (or at the scene root) and returns the map root, named after
// the map file. Missing images are logged and leave their tiles without a texture.
SceneObject& importMap(World& world, const Map& map, SceneObject* parent = nullptr, const ImportOptions& options = {});

}  // namespace spire::tiled
