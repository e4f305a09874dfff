#pragma once
// The map as plain JSON data for tools: map size and tile size, every layer in document order
// (group layers flattened, each listed before its children) with raw 32-bit gids row by row, and
// the objects of object layers.
#include <string>
#include <vector>

#include "platform/tiled/tmx.h"

namespace spire::tiled {

std::string mapToJson(const Map& map);
// The same with a "warnings" list last (what the map could do without: a missing image...).
std::string mapToJson(const Map& map, const std::vector<std::string>& warnings);

}  // namespace spire::tiled
