/*
 * Builds a tree of scene objects from a map. importMap makes the root, records the map's data on
 * it, resolves the optional filler tile, then hands the layers to an Importer, which walks them
 * recursively and makes one object per layer. Tile cells address a shared sprite table by a dense
 * index worked out from the gid, so the table must exist before cells are set. Collision shapes
 * arrive from collisionGroups as map pixels and become collider paths below their layer. Objects
 * can start as copies of templates registered by class name.
 */
#include "platform/tiled/importer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/world.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/collision.h"

namespace spire::tiled {

// Keeps the address of the template, not a copy, so the template must outlive its use through this
// registry. Adding a class name again replaces its entry.
void TemplateRegistry::add(std::string className, const SceneObject& tmpl, Apply apply) {
  entries_[std::move(className)] = Entry{&tmpl, std::move(apply)};
}

const TemplateRegistry::Entry* TemplateRegistry::find(const std::string& className) const {
  auto it = entries_.find(className);
  return it == entries_.end() ? nullptr : &it->second;
}

namespace {

struct Importer {
  World& world;
  const Map& map;
  const ImportOptions& options;
  std::map<std::string, std::shared_ptr<Texture>> textures;  // by resolved image path
  // Tile index -> sprite. Indices run over the tiles that exist, tileset after tileset from 1, so
  // a tileset with a huge first gid costs what it holds; for the usual gap-free gids index = gid.
  std::vector<Sprite> sprites;
  std::vector<uint32_t> firstIndex;  // per tileset, the index of its local id 0
  bool spritesBuilt = false;
  // Counts down over all layers of one import, not per layer.
  int64_t shapesLeft = kMaxCollisionShapes;
  bool shapeWarned = false;

  // The renderer's index for a gid (flags kept), 0 for none.
  uint32_t indexOf(uint32_t gid) {
    const Tileset* ts = map.tilesetFor(gid);
    if (!ts) return 0;
    // The subtraction needs tilesetFor to return an element of map.tilesets itself; the result
    // also selects the entry of firstIndex, so buildSprites must have run.
    const size_t k = size_t(ts - map.tilesets.data());
    // With 10 tiles from gid 1 and a second tileset from gid 1000, firstIndex holds 1 and 11, and
    // gid 1003 becomes 11 + 3 = 14. The flip bits are put back on top.
    return (firstIndex[k] + (gidTile(gid) - uint32_t(ts->firstGid))) | (gid & ~kGidMask);
  }

  // Tiled's y runs down and the scene's runs up, hence the minus sign.
  static Vec2 toLocal(double px, double py) { return {float(px / kPixelsPerUnit), float(-py / kPixelsPerUnit)}; }

  std::shared_ptr<Texture> texture(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures.find(path);
    if (it != textures.end()) return it->second;
    // Maps that share a tileset image share its texture, so their layers can draw in one batch.
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
    // The weak pointers let a texture go once nothing uses it; a later import then loads it again.
    if (std::shared_ptr<Texture> shared = loaded[path].lock()) return textures[path] = shared;
    std::shared_ptr<Texture> t = Texture::load(path);
    if (t) loaded[path] = t;
    if (!t) debugLog::error(escape(map.path, 256) + ": tileset image " + escape(path, 256) + " could not be loaded; its tiles stay blank");
    else t->filter = FilterMode::Point;
    // A failed load is stored as null as well, so an image used by many tiles is tried and
    // reported once per import. The next import tries it again.
    textures[path] = t;
    return t;
  }

  void buildSprites() {
    // A second pass would append to firstIndex again; the filler lookup and every tile layer can
    // therefore call this freely.
    if (spritesBuilt) return;
    spritesBuilt = true;
    // Index 0 stays a blank sprite, because indexOf returns 0 for a gid that belongs to no
    // tileset.
    size_t top = 1;
    for (const Tileset& ts : map.tilesets) {
      firstIndex.push_back(uint32_t(top));
      top += size_t(std::max(ts.idLimit(), 0));
    }
    sprites.assign(top, Sprite{});
    for (size_t k = 0; k < map.tilesets.size(); ++k) {
      const Tileset& ts = map.tilesets[k];
      if (!ts.image.empty()) {
        std::shared_ptr<Texture> t = texture(ts.image);
        for (int id = 0; id < ts.idLimit(); ++id) {
          Tileset::Rect r = ts.tileRect(id);
          Sprite& s = sprites[firstIndex[k] + size_t(id)];
          s.texture = t;
          s.rect = {float(r.x), float(r.y), float(r.w), float(r.h)};
          s.pivot = {0.5f, 0.5f};
          s.pixelsPerUnit = kPixelsPerUnit;
        }
      } else {
        for (const TileData& td : ts.tiles) {
          if (td.image.empty()) continue;
          std::shared_ptr<Texture> t = texture(td.image);
          // Ids outside the tileset's range would write into a neighbouring tileset's sprites or
          // past the table.
          if (td.id < 0 || td.id >= ts.idLimit()) continue;
          Sprite& s = sprites[firstIndex[k] + size_t(td.id)];
          s = Sprite::fromTexture(t, kPixelsPerUnit);
        }
      }
    }
  }

  void tileLayer(const Layer& l, SceneObject& obj) {
    buildSprites();
    float cw = map.tileWidth / kPixelsPerUnit, ch = map.tileHeight / kPixelsPerUnit;
    // The layer object is its top-left corner, as in Tiled, so a copy hangs down from where it
    // is placed; the renderer counts rows from the bottom, so its grid starts one layer lower.
    Vec2 origin = toLocal(l.offsetX + l.startX * map.tileWidth, l.offsetY + l.startY * map.tileHeight);
    obj.transform().setLocalPosition({origin.x, origin.y, 0});
    auto& r = obj.addComponent<TilemapRenderer>();
    r.tiles = sprites;
    r.cellSize = {cw, ch};
    r.origin = {0, -ch * float(l.height)};
    r.resize(l.width, l.height);
    for (int y = 0; y < l.height; ++y)
      for (int x = 0; x < l.width; ++x) {
        uint32_t gid = l.gid(x, y);
        if (gidTile(gid) == 0) continue;
        // In a 10-row layer, file row 0 goes to renderer row 9. The grid starts 10 cell heights
        // below the object, so that row's top edge meets the object's position.
        r.setCell(x, l.height - 1 - y, gidOrthogonal(indexOf(gid)));
      }
    Rgba c = Rgba::white();
    if (l.tint) c = {l.tint->r / 255.f, l.tint->g / 255.f, l.tint->b / 255.f, l.tint->a / 255.f};
    // Opacity multiplies the tint's own alpha: 128 of 255 at opacity 0.5 gives about 0.25.
    c.a *= float(l.opacity);
    r.color = c;

    // Collision children sit at the map's top-left corner so their shapes keep Tiled's pixels.
    for (const ShapeGroup& g : collisionGroups(map, l, options.leadingPhysicsLayers)) {
      SceneObject& co = world.createObject("collision " + std::to_string(g.physicsLayer), &obj);
      // collisionGroups has already added the layer's offset and start cell to the points; without
      // this opposite shift they would count twice.
      co.transform().setLocalPosition({-origin.x, -origin.y, 0});
      // Physics layer 40 ends up on 31, for instance, as an object separate from that of a group
      // already on 31.
      co.setLayer(std::clamp(g.physicsLayer, 0, 31));
      if (g.physicsLayer < 0 || g.physicsLayer > 31)
        debugLog::warning(escape(map.path, 256) + ": layer " + quote(l.name) + " names physics layer " + std::to_string(g.physicsLayer) +
                          ", kept as " + std::to_string(std::clamp(g.physicsLayer, 0, 31)));
      auto& poly = co.addComponent<PolygonCollider2D>();
      poly.setUsedByComposite(true);
      poly.setPathCount(0);
      // Counts kept shapes apart from i, so a skipped one leaves no gap: if the second of three is
      // dropped, the third becomes path 1.
      int path = 0;
      for (size_t i = 0; i < g.polygons.size(); ++i) {
        // The reader keeps every point within kMaxCoordinate; maps built in code are checked
        // here, before any polygon work sees them.
        bool usable = shapesLeft > 0;
        for (const Point& p : g.polygons[i])
          usable = usable && std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= 4 * kMaxCoordinate &&
                   std::abs(p.y) <= 4 * kMaxCoordinate;
        if (!usable) {
          // One message per import: after the first shape left out, later ones are dropped
          // silently, whichever layer they are on.
          if (!shapeWarned)
            debugLog::error(escape(map.path, 256) + ": layer " + quote(l.name) +
                            (shapesLeft > 0 ? " has a collision shape out of range; it is left out"
                                            : " passes the map's budget of collision shapes; the rest are left out"));
          shapeWarned = true;
          continue;
        }
        --shapesLeft;
        std::vector<Vec2> pts;
        pts.reserve(g.polygons[i].size());
        for (const Point& p : g.polygons[i]) pts.push_back(toLocal(p.x, p.y));
        poly.setPath(path++, std::move(pts));
      }
      co.addComponent<CompositeCollider2D>();
    }
  }

  void objectLayer(const Layer& l, SceneObject& obj) {
    Vec2 origin = toLocal(l.offsetX, l.offsetY);
    obj.transform().setLocalPosition({origin.x, origin.y, 0});
    for (const MapObject& o : l.objects.objects) {
      const TemplateRegistry::Entry* entry =
          options.templates && !o.type.empty() ? options.templates->find(o.type) : nullptr;
      // An object whose class has no template becomes a plain empty object and still gets its
      // TiledObject data below.
      SceneObject& child = entry && entry->tmpl ? world.instantiate(*entry->tmpl, &obj) : world.createObject(o.name, &obj);
      child.setName(o.name.empty() && entry ? o.type : o.name);
      Vec2 p = toLocal(o.x, o.y);
      // Only x and y come from the map; a template's own z is kept, which can matter for draw
      // order.
      child.transform().setLocalPosition({p.x, p.y, child.transform().localPosition().z});
      // Tiled turns clockwise with y down, so 90 there is -90 here. At 0 the template's own
      // rotation stands.
      if (o.rotation != 0) child.transform().setLocalEulerAngles({0, 0, float(-o.rotation)});
      if (!o.visible) child.setActive(false);
      auto& to = child.addComponent<TiledObject>();
      to.id = o.id;
      to.type = o.type;
      to.size = {float(o.width / kPixelsPerUnit), float(o.height / kPixelsPerUnit)};
      to.shape = o.shape;
      to.gid = o.gid;
      to.properties = o.properties;
      // These points are relative to the object, so they take no layer or object offset.
      for (const Point& q : o.points) to.points.push_back(toLocal(q.x, q.y));
      // Runs last, so the callback finds the name, position, active state and TiledObject already
      // set and may override them.
      if (entry && entry->apply) entry->apply(child, o.properties);
    }
  }

  void imageLayer(const Layer& l, SceneObject& obj) {
    Vec2 origin = toLocal(l.offsetX, l.offsetY);
    obj.transform().setLocalPosition({origin.x, origin.y, 0});
    if (l.image.empty()) return;
    std::shared_ptr<Texture> t = texture(l.image);
    // Without a texture the layer's object still exists, with its position and TiledLayer data but
    // nothing to draw.
    if (!t) return;
    auto& sr = obj.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::fromTexture(t, kPixelsPerUnit, {0, 1});  // hangs from its top-left corner
    sr.color.a = float(l.opacity);
  }

  void layers(const std::vector<Layer>& ls, SceneObject& parent) {
    for (const Layer& l : ls) {
      SceneObject& obj = world.createObject(l.name, &parent);
      auto& tl = obj.addComponent<TiledLayer>();
      tl.id = l.id;
      tl.type = l.type;
      tl.className = l.className;
      tl.properties = l.properties;
      tl.opacity = float(l.opacity);
      switch (l.type) {
        case LayerType::Tile: tileLayer(l, obj); break;
        case LayerType::Object: objectLayer(l, obj); break;
        case LayerType::Image: imageLayer(l, obj); break;
        case LayerType::Group: {
          Vec2 origin = toLocal(l.offsetX, l.offsetY);
          // Nested layers are children of this object, so offsets add up through the transforms: a
          // group at 16 pixels holding a layer at 8 shows it at 24.
          obj.transform().setLocalPosition({origin.x, origin.y, 0});
          layers(l.layers, obj);
          break;
        }
      }
      // A hidden layer is built in full and then switched off, so activating its object is enough
      // to show it.
      if (!l.visible) obj.setActive(false);
    }
  }
};

}  // namespace

SceneObject& importMap(World& world, const Map& map, SceneObject* parent, const ImportOptions& options) {
  std::string name = std::filesystem::path(map.path).filename().string();
  // The order matters: "cave.tmx.gz" loses ".gz" first and ".tmx" next, leaving "cave". A name
  // that is nothing but the extension is kept whole.
  for (const char* ext : {".gz", ".tmx"})
    if (name.size() > strlen(ext) && name.ends_with(ext)) name.resize(name.size() - strlen(ext));
  SceneObject& root = world.createObject(name, parent);
  if (map.orientation != "orthogonal")
    debugLog::warning(map.path + ": " + map.orientation + " maps are imported as orthogonal grids");
  // The empty braces fill textures, sprites and firstIndex in declaration order; the members after
  // them take their defaults.
  Importer imp{world, map, options, {}, {}, {}};

  auto& tm = root.addComponent<TiledMap>();
  tm.path = map.path;
  tm.width = map.width;
  tm.height = map.height;
  tm.tilewidth = map.tileWidth;
  tm.tileheight = map.tileHeight;
  tm.properties = map.properties;
  if (const Property* f = map.properties.find(kFillerProperty)) {
    int64_t gid = f->asInt();
    // The comparison with gidTile refuses a gid carrying flip bits; the filler has to be a plain
    // tile.
    if (gid > 0 && map.tilesetFor(uint32_t(gid)) && uint32_t(gid) == gidTile(uint32_t(gid))) {
      // indexOf reads firstIndex, which is empty until this call.
      imp.buildSprites();
      tm.fillerGid = uint32_t(gid);
      tm.fillerTile = imp.sprites[imp.indexOf(uint32_t(gid))];
    } else {
      debugLog::error(escape(map.path, 256) + ": " + kFillerProperty + " " + quote(f->value) + " names no tile of the map");
    }
  }
  root.addComponent<Grid>().cellSize = {map.tileWidth / kPixelsPerUnit, map.tileHeight / kPixelsPerUnit, 0};
  try {
    imp.layers(map.layers, root);
  } catch (const std::exception& e) {
    // Nothing a map holds may take the game down: keep what was built and say why it stopped.
    debugLog::error(escape(map.path, 256) + ": import stopped: " + escape(e.what(), 200));
  }
  return root;
}

}  // namespace spire::tiled
