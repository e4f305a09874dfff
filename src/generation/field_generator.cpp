#include "generation/field_generator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "core/side_level_entrance.h"
#include "generation/big_treasure_location.h"
#include "generation/facade_decoration_generator.h"
#include "generation/treasure_generator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"

namespace spire {

namespace {

SceneObject* templateOf(const levelGeneratorHelper::tileInstance& t) {
  if (t.room) return t.roomData ? t.roomData->obj.get() : nullptr;
  return t.obj.get();
}

}  // namespace

void fieldGenerator::onStart() {
  for (const std::string& name : portalTargets) portals.push_back(name);
  lastPortalFloor = 0;
  planned_ = false;
  plan = {};
  spawnedPortals.clear();
  // One draw here, in set-up order, seeds the portal choices: they follow the level's seed and
  // nothing that draws while the level streams.
  portalDraws_.reseed(world().random().rangeInt(1, std::numeric_limits<int32_t>::max()));
}

floorPlanner::tileGrid fieldGenerator::generateMap(Vec2i size, tileList& tiles) {
  const std::vector<tileList>& allTiles = tileListsSession::of(world()).allTiles;
  if (!allTiles.empty()) tiles.append(allTiles[0]);
  return floorPlanner::generateMap(size, tiles);
}

void fieldGenerator::routeSidePaths(planGrid& plannedMap) {
  Random& r = rng();
  const int32_t amount = activeFloor().sidePathAmount;
  int32_t total = 0, idle = 0;
  while (total < amount) {
    const int32_t m = std::min(amount - total, 8);
    // At least three steps; when three or fewer are left the range [3, m - 1] is empty and the
    // rest is asked for as it stands.
    const int32_t minLength = m > 3 ? r.rangeInt(3, m - 1) : std::max(1, m);
    total += routeSidePath(plannedMap, minLength);
    if (lastSidePathDug() > 0) idle = 0;
    else if (++idle >= kSidePathIdleLimit) {
      debugLog::warning("Field side paths stopped: " + std::to_string(kSidePathIdleLimit) +
                        " calls in a row dug nothing (" + std::to_string(total) + " of " + std::to_string(amount) + ")");
      break;
    }
  }
}

std::vector<Vec2i> fieldGenerator::markerCells() const {
  std::vector<Vec2i> cells;
  for (int32_t y = 0; y < currentMap.height; ++y)
    for (int32_t x = 0; x < currentMap.width; ++x) {
      const tileInstance& t = currentMap.at(x, y);
      if (t.room && !t.roomData) continue;  // only a room's origin cell is spawned
      if (SceneObject* tmpl = templateOf(t))
        if (tmpl->getComponentInChildren<bigTreasureLocation>(true)) cells.push_back({x, mapOffset + y});
    }
  return cells;
}

void fieldGenerator::makePlan() {
  planned_ = true;
  plan = planPortals(markerCells(), portals, minPortalDistance, lastPortalFloor, portalDraws_);
}

void fieldGenerator::onSpawnTile(tileInstance& t, int32_t x, int32_t y) {
  if (!planned_) makePlan();
  spawnPortal(t, x, y);
}

void fieldGenerator::spawnPortal(tileInstance& t, int32_t x, int32_t y) {
  SceneObject* o = t.obj.get();
  if (!o) return;
  bigTreasureLocation* m = o->getComponentInChildren<bigTreasureLocation>();
  if (!m) return;
  // Filler cells share column numbers with the map's; only the map's own cell has a say.
  const bool mapCell = currentMap.contains(x, y - mapOffset) && &currentMap.at(x, y - mapOffset) == &t;
  const portalPlan::marker* decided = mapCell ? plan.find({x, y}) : nullptr;
  if (!decided || decided->level.empty()) {
    if (auto* tg = treasure.get()) tg->placeBigTreasure(o->transform(), y);
    return;
  }
  SceneObject* tmpl = portalTemplate.get();
  if (!tmpl) {
    debugLog::error("fieldGenerator: no portal template");
    return;
  }
  SceneObject& portal = world().instantiate(*tmpl, &m->object());
  portal.setActive(true);
  portal.transform().setLocalPosition({0, 0, 0});
  // The portal keeps its template's size whatever the tile's scale, and is never mirrored.
  const Vec3 s = m->transform().lossyScale();
  const Vec3 ls = portal.transform().localScale();
  if (s.x != 0 && s.y != 0) portal.transform().setLocalScale({ls.x / s.x, ls.y / s.y, ls.z});
  if (auto* e = portal.getComponent<sideLevelEntrance>()) e->levelName = decided->level;
  lastPortalFloor = y;
  spawnedPortals.emplace_back(portal);
  debugLog::info("Spawned portal on floor: " + std::to_string(y));
}


namespace {

// {portals [{level, x, row}], decorations}: the field's planned portals (level empty: big
// treasure on that spot) and how many facade decorations have been placed.
const StateBlock kFieldBlock("field", [](World& w) -> nlohmann::json {
  for (fieldGenerator* g : w.findObjectsOfType<fieldGenerator>()) {
    nlohmann::json portals = nlohmann::json::array();
    for (const portalPlan::marker& m : g->plan.markers)
      portals.push_back({{"level", m.level}, {"x", m.cell.x}, {"row", m.cell.y}});
    int64_t decorations = 0;
    if (auto* f = g->facade.get()) decorations = f->placedCount;
    return {{"portals", portals}, {"decorations", decorations}, {"unused", g->portals}};
  }
  return nullptr;
});

}  // namespace

}  // namespace spire
