#pragma once
// The tower's speakers: speech bubbles by the start, in the tower's glyphs, that open as the
// player passes.
#include "platform/core/scene.h"
#include "scenes/tower_parts.h"

namespace spire {

void addTowerSpeech(Scene& scene, const towerStart& start);

}  // namespace spire
