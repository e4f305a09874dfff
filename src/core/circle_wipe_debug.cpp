/*
 * Overwrites the shared wipe target each frame, whatever set it before.
 */
#include "core/circle_wipe_debug.h"

#include "core/circle_wipe.h"

namespace spire {

void circleWipeDebug::update(float) { circleWipeRenderer::_targetRadius = radius; }

}  // namespace spire
