// Feeds arbitrary bytes to the map reader as a map file and, after the first and second NUL
// byte, as the contents of "ext.tsx" and "ext.tx" beside it, so the tileset and template readers
// see hostile files too. Whatever the reader accepts goes on through the collision builder, which
// must stay within the reader's bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/tiled/collision.h"
#include "platform/tiled/tmx.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("spire-fuzz-tmx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void writePart(const char* name, std::string_view bytes) {
  std::ofstream(folder() / name, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (int k = 0; k < 3; ++k) {
    size_t cut = k < 2 ? all.find('\0') : std::string_view::npos;
    parts[k] = all.substr(0, cut);
    all = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  }
  writePart("ext.tsx", parts[1]);
  writePart("ext.tx", parts[2]);
  auto r = spire::tiled::parseMap(parts[0], (folder() / "fuzz-input.tmx").string());
  if (r.map) {
    for (const auto* l : r.map->flattenedLayers()) {
      for (uint32_t g : l->gids) (void)r.map->tilesetFor(g);
      if (l->type == spire::tiled::LayerType::Tile) (void)spire::tiled::collisionGroups(*r.map, *l);
    }
    for (const auto& ts : r.map->tilesets)
      for (int id = 0; id < ts.idLimit() && id < 64; ++id) (void)ts.tileRect(id);
  }
  return 0;
}
