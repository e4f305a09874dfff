#include "generation/level_generator.h"

#include <cmath>

#include "generation/big_treasure_location.h"
#include "generation/surrounding_walls.h"
#include "generation/tile_openings.h"
#include "generation/tile_sets.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/collision.h"
#include "platform/tiled/importer.h"

namespace spire {

using H = levelGeneratorHelper;
using O = openings;


namespace {

bool ringContains(const std::vector<Vec2>& ring, Vec2 p) {
  tiled::Polygon poly;
  poly.reserve(ring.size());
  for (Vec2 v : ring) poly.push_back({v.x, v.y});
  return tiled::polygonContains(poly, {p.x, p.y});
}

}  // namespace

// Inside or on the edge of the union of the composite's sources, as its regenerated geometry
// would be. Read from the sources directly: asking the physics world would build and tear down
// Box2D fixtures for every probed copy between two steps, and its broadphase makes that
// quadratic in the number of proxies (tens of milliseconds per set-up instead of a few).
bool levelGenerator::compositeContains(const CompositeCollider2D& composite, Vec2 worldPoint) {
  for (const Collider2D* s : composite.sources()) {
    if (!s->enabled()) continue;
    const Vec3 l3 = s->transform().inverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    const Vec2 local = Vec2{l3.x, l3.y} - s->offset();
    if (auto* poly = dynamic_cast<const PolygonCollider2D*>(s)) {
      if (!poly->usedByComposite()) continue;
      for (int i = 0; i < poly->pathCount(); ++i)
        if (ringContains(poly->path(i), local)) return true;
    } else if (auto* box = dynamic_cast<const BoxCollider2D*>(s)) {
      if (!box->usedByComposite()) continue;
      const Vec2 h = box->size() * 0.5f;
      if (std::abs(local.x) <= h.x && std::abs(local.y) <= h.y) return true;
    }
  }
  return false;
}

void levelGenerator::onCreate() {
  claimLatest(self, this);
  setRandom(world().random());
  if (!surrounding) surrounding = Ref<surroundingWalls>(object().getComponent<surroundingWalls>());
}

H::tile levelGenerator::checkFlipTile(const tile& t) { return spire::checkFlipTile(t); }

// A template's big treasure spot comes from its layer's bigTreasureX/Y properties (pixels from
// the layer's top-left corner): a marker child, so copies carry it and mirror it with the tile.
void levelGenerator::addTreasureMarker(SceneObject& tmpl) {
  const tiled::TiledLayer* layer = tmpl.getComponent<tiled::TiledLayer>();
  if (!layer || tmpl.getComponentInChildren<bigTreasureLocation>(true)) return;
  const tiled::Property* x = layer->properties.find("bigTreasureX");
  const tiled::Property* y = layer->properties.find("bigTreasureY");
  if (!x || !y) return;
  SceneObject& marker = world().createObject("big treasure", &tmpl);
  marker.transform().setLocalPosition({float(x->asInt()) / tiled::kPixelsPerUnit, -float(y->asInt()) / tiled::kPixelsPerUnit, 0});
  marker.addComponent<bigTreasureLocation>();
}

H::tile levelGenerator::checkTile(SceneObject& obj) {
  tile t(Ref<SceneObject>(obj), false);
  // (Manual culling bounds for the template's renderer: the renderers here cull by their own
  // geometry, so there is nothing to set.)
  SceneObject& copy = world().instantiate(obj, &object());
  copy.setActive(true);
  for (const auto& child : copy.children()) child->setActive(true);

  // A copy under the generator spans one cell from its top-left corner, as a streamed copy
  // does, so the probe points are simply offsets from its position.
  copy.transform().setLocalScale({mapScale, mapScale, 1});
  const Vec3 at = copy.transform().position();
  Vec2 points[6];
  for (int i = 0; i < 6; ++i) points[i] = Vec2{at.x, at.y} + offsets[i];

  const std::vector<CompositeCollider2D*> colliders = copy.getComponentsInChildren<CompositeCollider2D>();
  t.open = measureOpenings(
      colliders.size(), [&](size_t c) { return int32_t(colliders[c]->object().layer()); },
      [&](size_t c, Vec2 p) { return compositeContains(*colliders[c], p); }, points);
  world().destroyImmediate(copy);
  return t;
}

std::vector<H::tile> levelGenerator::loadTileSet(SceneObject& tileSet, bool isBase) {
  std::vector<tile> list;
  const tiled::TiledMap* map = tileSet.getComponent<tiled::TiledMap>();
  if (!map) {
    debugLog::error("Tile set '" + tileSet.name() + "' is not an imported tile map");
    return list;
  }
  mapinfo = map;
  const tileProbe probe = probeGeometry(map->width, map->height, map->tilewidth, map->tileheight, mapScale);
  tileSize = probe.tileSize;
  for (int i = 0; i < 6; ++i) offsets[i] = probe.offsets[i];

  // Copies of a template's children go away with the copy; take the list first, as probing
  // creates and destroys objects.
  std::vector<SceneObject*> templates;
  for (const auto& child : tileSet.children()) templates.push_back(child.get());
  for (SceneObject* child : templates) {
    if (child->name() == "template") continue;
    if (!child->getComponent<TilemapRenderer>()) {
      debugLog::error("Tile set '" + tileSet.name() + "': template '" + child->name() + "' has no tile layer");
      continue;
    }
    addTreasureMarker(*child);
    appendTemplate(list, checkTile(*child), isBase, nextTileId_);
  }
  return list;
}

void levelGenerator::loadRoomTiles(SceneObject& tileSet) {
  const tiled::TiledMap* rooms = tileSet.getComponent<tiled::TiledMap>();
  const tiled::TiledMap* tiles = mapinfo.get();
  if (!rooms || !tiles || tiles->width <= 0 || tiles->height <= 0) {
    debugLog::error("Room map '" + tileSet.name() + "' cannot be sized against a loaded tile set");
    return;
  }
  const Vec2i size{rooms->width / tiles->width, rooms->height / tiles->height};
  for (const auto& child : tileSet.children()) {
    if (child->name() == "template") continue;
    room r{Ref<SceneObject>(*child)};
    r.size = size;
    roomBag.Add(r);
  }
}

void levelGenerator::loadTileSets() {
  nextTileId_ = 0;
  std::vector<tile> base;
  for (const Ref<SceneObject>& set : baseTiles) {
    if (SceneObject* o = set.get()) {
      std::vector<tile> l = loadTileSet(*o, true);
      base.insert(base.end(), l.begin(), l.end());
    } else {
      debugLog::error("A base tile set is missing");
    }
  }
  std::vector<std::vector<tile>> maps;
  for (const Ref<SceneObject>& set : mapTiles) {
    SceneObject* o = set.get();
    if (!o) debugLog::error("A map tile set is missing");
    maps.push_back(o ? loadTileSet(*o, false) : std::vector<tile>{});
  }
  tileSetLists lists;
  assembleTileLists(lists, std::move(base), std::move(maps));
  tileListsSession::of(world()).allTiles = std::move(lists.allTiles);
  fillerTile = lists.fillerTile;
  startTile = lists.startTile;
  if (SceneObject* r = roomTiles.get()) loadRoomTiles(*r);
}

tileList& levelGenerator::floorTileList(int32_t k) {
  return spire::floorTileList(tileListsSession::of(world()).allTiles, k);
}

floorPlanner::tileGrid levelGenerator::planFloor(int32_t k) {
  tileList& tiles = floorTileList(k);
  if (k > 0) return planNextFloor(tiles);
  tileGrid g = planFirstFloor(tiles);
  if (!g.empty()) g.at(0, 0) = tileInstance(startTile, true);
  return g;
}

}  // namespace spire
