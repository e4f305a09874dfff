/*
 * Hands out the world's one cue set, adding it on first request.
 */
#include "core/camera_cues.h"

#include "platform/core/world.h"

namespace spire {

cameraCues& cameraCues::of(World& world) { return world.getOrAddSystem<cameraCues>(); }

}  // namespace spire
