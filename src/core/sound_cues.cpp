/*
 * Looks up the world's one set of cues, adding it on first request.
 */
#include "core/sound_cues.h"

#include "platform/core/world.h"

namespace spire {

soundCues& soundCues::of(World& world) { return world.getOrAddSystem<soundCues>(); }

}  // namespace spire
