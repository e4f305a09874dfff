#pragma once
// The game's project data that engine services read before any world exists: physics layer names.
// The layer numbers themselves are in core/game_constants.h.
#include "core/game_constants.h"

namespace spire {

void applyProjectSettings();

}  // namespace spire
