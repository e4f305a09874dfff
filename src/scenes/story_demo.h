#pragma once
#include "platform/core/scene.h"

namespace spire {
// "bookDemo": a small lit room that the introduction's closing book opens over; when the book
// has closed the room comes back with a note saying so.
void registerStoryDemoScenes(SceneRegistry& registry);
}  // namespace spire
