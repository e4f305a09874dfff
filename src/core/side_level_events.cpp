/*
 * Looks up the world's one set of side-level signals, adding it on first request.
 */
#include "core/side_level_events.h"

#include "platform/core/world.h"

namespace spire {

sideLevelEvents& sideLevelEvents::of(World& world) { return world.getOrAddSystem<sideLevelEvents>(); }

}  // namespace spire
