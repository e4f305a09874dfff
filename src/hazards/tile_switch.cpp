/*
 * Gives the switch a private copy of its tile at start, then advances that copy when the first
 * player collider enters. The layer and the switch must hold the same tile pointer, because cells
 * to refresh are found by comparing it.
 */
#include "hazards/tile_switch.h"

#include "hazards/switchable_tile.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/tilemap_renderer.h"

namespace spire {

void tileSwitch::start() {
  auto* map = tilemap.get();
  if (!map || !tile) return;
  auto own = std::make_shared<SwitchableTile>(*tile);
  for (auto& t : map->tileTypes)
    if (t == tile) t = own;
  // Replaced only after the loop, which still compares the layer's entries with the old pointer.
  tile = own;
  for (int y = 0; y < map->height; ++y)
    for (int x = 0; x < map->width; ++x) map->refreshTile(x, y);
}

void tileSwitch::onTriggerEnter(Collider2D& other) {
  if (!other.object().compareTag("Player")) return;
  // Counts colliders, not visits: if two player colliders enter, only the first switches, and both
  // must leave before the next switch.
  if (inside_++ > 0) return;
  auto* map = tilemap.get();
  if (!map || !tile) {
    debugLog::warning("tile switch has no tile to switch");
    return;
  }
  tile->GetNextSprite();
  ++presses;
  for (int y = 0; y < map->height; ++y)
    for (int x = 0; x < map->width; ++x) {
      // The cell value carries more than the index, so it is masked before the lookup; the size
      // check skips values that name no tile type.
      uint32_t idx = map->getCell(x, y) & TilemapRenderer::kIndexMask;
      if (idx < map->tileTypes.size() && map->tileTypes[idx] == tile) map->refreshTile(x, y);
    }
}

void tileSwitch::onTriggerExit(Collider2D& other) {
  if (other.object().compareTag("Player") && inside_ > 0) --inside_;
}

}  // namespace spire
