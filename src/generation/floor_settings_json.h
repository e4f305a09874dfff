#pragma once
// A floor's amounts and rates read from a JSON object keyed by the field names, for tools that
// try out settings: missing keys keep the values already in `out`, unknown keys and values of
// the wrong kind or range are refused with a message naming the key.
#include <optional>
#include <string>

#include "generation/level_generator_helper.h"

namespace spire {

// nullopt on success; otherwise the reason, and `out` is left as it was.
std::optional<std::string> readFloorSettings(const std::string& jsonText, levelGeneratorHelper::floorSettings& out);

}  // namespace spire
