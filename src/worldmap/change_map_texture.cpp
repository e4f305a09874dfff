#include "worldmap/change_map_texture.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/render/tilemap_renderer.h"

namespace spire {

namespace {
std::string describe(const TilemapRenderer& map, int x, int y) {
  const uint32_t cell = map.getCell(x, y);
  const Sprite* s = map.tileSprite(x, y);
  std::string text = "tile " + std::to_string(cell & TilemapRenderer::kIndexMask) + " at (" + std::to_string(x) + ", " +
                     std::to_string(y) + ")";
  if (s) text += ": sprite " + std::to_string(int(s->rect.x)) + "," + std::to_string(int(s->rect.y));
  return text;
}
}  // namespace

void changeMapTexture::onCreate() { claimLatest(self, this); }

void changeMapTexture::start() {
  if (!tilemap.get()) tilemap = Ref<TilemapRenderer>(object().getComponent<TilemapRenderer>());
  TilemapRenderer* map = tilemap.get();
  if (!map) {
    debugLog::error("changeMapTexture: no tile map to change");
    return;
  }
  if (map->width > 1 && map->height > 1) debugLog::info("changeMapTexture: " + describe(*map, 1, 1));
  listTiles();
}

void changeMapTexture::listTiles() {
  TilemapRenderer* map = tilemap.get();
  changedCells = 0;
  if (!map || !test.texture) return;
  // The test sprite gets a tile index of this layer's own: each painted cell points at it, and
  // the sprite it showed before stays as it was for every other cell and map that uses it.
  uint32_t index = 0;
  for (size_t i = 1; i < map->tiles.size(); ++i)
    if (map->tiles[i] == test) index = uint32_t(i);
  if (index == 0) {
    if (map->tiles.empty()) map->tiles.emplace_back();  // index 0 is the empty cell
    index = uint32_t(map->tiles.size());
    map->tiles.push_back(test);
  }
  for (int y = 0; y < map->height; ++y)
    for (int x = 0; x < map->width; ++x) {
      if ((map->getCell(x, y) & TilemapRenderer::kIndexMask) == 0) continue;
      debugLog::info("changeMapTexture: " + describe(*map, x, y));
      map->setCell(x, y, index);
      ++changedCells;
    }
}

void changeMapTexture::SwitchTiles() {
  TilemapRenderer* map = tilemap.get();
  if (!map) return;
  for (int y = 0; y < map->height; ++y)
    for (int x = 0; x < map->width; ++x) {
      debugLog::info("changeMapTexture: " + describe(*map, x, y));
      map->refreshTile(x, y);
    }
}

namespace {

// Every tile layer of the scene with the utility: how many cells hold a tile and how many of
// those show the test sprite.
const StateBlock kChangeMapTextureBlock("changeMapTexture", [](World& w) -> nlohmann::json {
  changeMapTexture* c = changeMapTexture::self.in(w);
  if (!c) return nullptr;
  nlohmann::json layers = nlohmann::json::array();
  for (TilemapRenderer* map : w.findObjectsOfType<TilemapRenderer>()) {
    int filled = 0, test = 0;
    for (int y = 0; y < map->height; ++y)
      for (int x = 0; x < map->width; ++x) {
        if ((map->getCell(x, y) & TilemapRenderer::kIndexMask) == 0) continue;
        ++filled;
        if (const Sprite* s = map->tileSprite(x, y); s && *s == c->test) ++test;
      }
    layers.push_back({{"name", map->object().name()}, {"filled", filled}, {"showingTest", test}});
  }
  return {{"changedCells", c->changedCells}, {"layers", layers}};
});

}  // namespace

}  // namespace spire
