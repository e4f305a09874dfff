#pragma once
#include "platform/core/scene.h"

namespace spire {
// "introduction": a new player's first level. A comet falls at the foot of the tower and the
// player climbs out of the crash; a short walk leads to the end trigger, where a closing
// sequence looks up the tower and the introduction's picture book opens; its close stores the
// finished flag and opens "field0-0".
void registerIntroductionScene(SceneRegistry& registry);
}  // namespace spire
