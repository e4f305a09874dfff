#include "story/story_memory.h"

#include "platform/core/world.h"

namespace spire {

storyMemory& storyMemory::of(World& world) { return world.getOrAddSystem<storyMemory>(); }

}  // namespace spire
