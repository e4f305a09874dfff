/*
 * Sets the wipe's current radius directly, leaving its target radius alone.
 */
#include "core/skip_circle_wipe_intro.h"

#include "core/circle_wipe.h"

namespace spire {

void skipCircleWipeIntro::onCreate() { circleWipeRenderer::_radius = 1; }

}  // namespace spire
