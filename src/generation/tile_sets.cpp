/*
 * Turns tile maps into templates with measured openings and arranges templates into the lists that
 * floors draw on. For a map file, each tile layer is measured at six probe points and added, along
 * with a mirrored variant when its openings differ. The assembled lists keep the base templates at
 * index 0 and the map lists after them, a layout that the floor lookup depends on.
 */
#include "generation/tile_sets.h"

#include "generation/tile_openings.h"
#include "platform/core/log.h"
#include "platform/tiled/collision.h"
#include "platform/tiled/tmx.h"

namespace spire {

using H = levelGeneratorHelper;
using O = openings;

tileList& tileSetLists::floorTileList(int32_t k) { return spire::floorTileList(allTiles, k); }

// Map lists take turns by floor: with three of them, floor 4 gets index 4 % 3 + 1 = 2. Expects k
// to be zero or more. With no map lists, the base list is returned as it stands.
tileList& floorTileList(std::vector<tileList>& allTiles, int32_t k) {
  if (allTiles.empty()) allTiles.emplace_back();
  const size_t m = allTiles.size() - 1;
  if (m == 0) return allTiles[0];
  tileList& list = allTiles[static_cast<size_t>(k % static_cast<int32_t>(m)) + 1];
  // Changes the stored list: each call adds the base templates once more, so a repeated call for
  // the same floor is not neutral.
  list.append(allTiles[0]);
  return list;
}

H::tile checkFlipTile(const H::tile& t) {
  H::tile f(t.obj, true);
  f.open = H::mirror(t.open);
  return f;
}

// nextId holds the last id given out, so it is raised before use. A template whose openings mirror
// onto themselves adds one entry, otherwise two with consecutive ids.
void appendTemplate(std::vector<H::tile>& list, H::tile t, bool isBase, int32_t& nextId) {
  H::tile f = checkFlipTile(t);
  t.baseTile = f.baseTile = isBase;
  t.id = ++nextId;
  list.push_back(t);
  if (f.open != t.open) {
    f.id = ++nextId;
    list.push_back(f);
  }
}

void assembleTileLists(tileSetLists& out, std::vector<H::tile> baseList, std::vector<std::vector<H::tile>> mapLists) {
  out.allTiles.clear();
  out.allTiles.reserve(mapLists.size() + 1);
  out.fillerTile = baseList.size() > 0 ? baseList[0] : H::tile();
  out.startTile = baseList.size() > 1 ? baseList[1] : out.fillerTile;
  if (baseList.size() < 2)
    debugLog::error("The base tile sets hold " + std::to_string(baseList.size()) +
                    " templates; a filler and a start tile are needed");
  // The start tile leaves the list, and so does the entry two places after it (index 3 before
  // this step): the start tile's own mirrored variant or the set's second template.
  if (baseList.size() > 1) baseList.erase(baseList.begin() + 1);
  // Old index 3 is now index 2 because of the erase above: [F, S, A, B, C] becomes [F, A, C].
  if (baseList.size() > 2) baseList.erase(baseList.begin() + 2);
  out.allTiles.emplace_back(baseList);
  for (const auto& l : mapLists) out.allTiles.emplace_back(l);
}

tileProbe probeGeometry(int32_t width, int32_t height, int32_t tilewidth, int32_t tileheight, float mapScale) {
  tileProbe p;
  p.tileSize = Vec3(static_cast<float>(tilewidth) / 100.0f * static_cast<float>(width),
                    static_cast<float>(tileheight) / 100.0f * static_cast<float>(height), 0) * mapScale;
  const float w = p.tileSize.x, h = p.tileSize.y;
  // Whole-number division: a tile height of 64 gives 5, not 5.33.
  const float d = static_cast<float>(tileheight / 12);  // pixels / 12, taken as world units
  // Offsets run clockwise from the top right, measured from the top-left corner with y negative
  // downward. The order must match dirs in measureOpenings, which pairs them by index.
  p.offsets[0] = {0.75f * w, -d};
  p.offsets[1] = {w - d, -0.75f * h};
  p.offsets[2] = {0.75f * w, d - h};
  p.offsets[3] = {0.25f * w, d - h};
  p.offsets[4] = {d, -0.75f * h};
  p.offsets[5] = {0.25f * w, -d};
  return p;
}

openings measureLayer(const tiled::Map& map, const tiled::Layer& layer, float mapScale) {
  const tileProbe probe = probeGeometry(map.width, map.height, map.tileWidth, map.tileHeight, mapScale);
  // Probe points in map pixels (y down from the top-left corner).
  const double toPixels = map.width > 0 ? double(map.width) * map.tileWidth / probe.tileSize.x : 0;
  // At a mapScale of 2, one world unit is 50 pixels. The minus sign below turns offsets under the
  // corner into positive pixel rows.
  Vec2 probes[6];
  for (int i = 0; i < 6; ++i)
    probes[i] = {float(probe.offsets[i].x * toPixels), float(-probe.offsets[i].y * toPixels)};
  // Grouped as the importer groups them for a tile set: one collider per group, in this order.
  static constexpr int leading[] = {kBlockerPhysicsLayer};
  const std::vector<tiled::ShapeGroup> groups = tiled::collisionGroups(map, layer, leading);
  return measureOpenings(
      groups.size(), [&](size_t g) { return int32_t(groups[g].physicsLayer); },
      [&](size_t g, Vec2 p) {
        for (const tiled::Polygon& poly : groups[g].polygons)
          if (tiled::polygonContains(poly, {p.x, p.y})) return true;
        return false;
      },
      probes);
}

// A failed load returns false with the error set and leaves out and nextId untouched. On success,
// templates, labels and layerIndex run in parallel, one entry per template.
bool readTileSetFile(const std::string& path, bool isBase, float mapScale, int32_t& nextId, tileSetFile& out,
                     std::string& error) {
  tiled::LoadResult r = tiled::loadMap(path);
  if (!r) {
    error = r.error;
    return false;
  }
  const tiled::Map& map = *r.map;
  out = tileSetFile{};
  out.path = path;
  out.width = map.width;
  out.height = map.height;
  out.tilewidth = map.tileWidth;
  out.tileheight = map.tileHeight;
  std::string set = path;
  if (auto slash = set.find_last_of('/'); slash != std::string::npos) set = set.substr(slash + 1);
  // Cuts at the first dot, so "cave.v2.tmx" gives "cave".
  if (auto dot = set.find('.'); dot != std::string::npos) set = set.substr(0, dot);
  for (size_t li = 0; li < map.layers.size(); ++li) {
    const tiled::Layer& layer = map.layers[li];
    if (layer.name == "template") continue;
    // Recorded before the type check, so roomNames also holds layers that yield no template and
    // does not line up with the other lists.
    out.roomNames.push_back(layer.name);
    if (layer.type != tiled::LayerType::Tile) continue;
    H::tile t;
    t.open = measureLayer(map, layer, mapScale);
    const size_t before = out.templates.size();
    appendTemplate(out.templates, t, isBase, nextId);
    out.labels.push_back(set + "/" + layer.name);
    out.layerIndex.push_back(static_cast<int32_t>(li));
    // Two new entries mean a mirrored variant was added; it needs its own label and points at the
    // same layer.
    if (out.templates.size() - before == 2) {
      out.labels.push_back(set + "/" + layer.name + " (mirrored)");
      out.layerIndex.push_back(static_cast<int32_t>(li));
    }
  }
  return true;
}

}  // namespace spire
