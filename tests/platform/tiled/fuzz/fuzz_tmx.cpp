// Feeds arbitrary bytes to the map reader as a map file. Relative tilesets resolve next to the
// shipped tile sets, so seeds that name real .tsx files reach the tileset reader too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tiled/tmx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = std::string(SPIRE_ASSET_DIR) + "/tilesets/fuzz-input.tmx";
  auto r = spire::tiled::parseMap(std::string_view(reinterpret_cast<const char*>(data), size), path);
  if (r.map) {
    // Touch what the importer would: every cell's tileset.
    for (const auto* l : r.map->flattenedLayers())
      for (uint32_t g : l->gids) (void)r.map->tilesetFor(g);
  }
  return 0;
}
