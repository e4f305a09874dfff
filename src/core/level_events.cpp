/*
 * Finds the signals through their world, so its callers share one set.
 */
#include "core/level_events.h"

#include "platform/core/world.h"

namespace spire {

levelEvents& levelEvents::of(World& world) { return world.getOrAddSystem<levelEvents>(); }

}  // namespace spire
