/*
 * Blends the profiles into one set of settings, then hands the shader their packed shape and the
 * colour separately.
 */
#include "effects/desaturate_edges.h"

namespace spire {

void desaturateEdges::overrideWith(const desaturateEdges& o) {
  radius.takeIfOverridden(o.radius);
  color.takeIfOverridden(o.color);
  smoothness.takeIfOverridden(o.smoothness);
  roundness.takeIfOverridden(o.roundness);
  rounded.takeIfOverridden(o.rounded);
}

// The defaults, radius 0.5, smoothness 0.2, roundness 1 and not rounded, give (1.5, 1, 1, 0).
Vec4 desaturateEdges::packedSettings() const {
  return {radius.value * 3, smoothness.value * 5, roundness.value, rounded.value ? 1.0f : 0.0f};
}

bool desaturateRenderer::prepare(const Camera&, World&) {
  desaturateEdges s = blendProfiles(settings, profiles);
  sheet.setVector("_Settings", s.packedSettings());
  sheet.setColor("_Color", s.color);
  return true;
}

}  // namespace spire
