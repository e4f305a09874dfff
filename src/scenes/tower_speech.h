#pragma once
// The tower's speakers: speech bubbles by the start, in the tower's glyphs, that open as the
// player passes.
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "scenes/tower_parts.h"

namespace spire {

// lines: what the three speakers say, lowest first (fewer lines, fewer speakers).
void addTowerSpeech(Scene& scene, const towerStart& start, const std::vector<std::string>& lines);

}  // namespace spire
