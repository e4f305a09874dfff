/*
 * Counts one shader value down on a material shared by the listed renderers.
 */
#include "view/waterfall_animator.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace spire {

void waterfallAnimator::start() {
  MeshRenderer* first = renderers.empty() ? nullptr : renderers[0].get();
  if (!first) return;
  const Material& src = first->sharedMaterial ? *first->sharedMaterial : first->effectiveMaterial();
  // The clone takes the animated value, so the source material keeps its own.
  fallMaterial = src.clone();
  for (auto& r : renderers)
    if (MeshRenderer* m = r.get()) m->sharedMaterial = fallMaterial;
  threshold = 1;
  fallMaterial->setFloat("_BottomThreshold", 1);
}

void waterfallAnimator::update(float dt) {
  threshold -= dt;
  if (fallMaterial) fallMaterial->setFloat("_BottomThreshold", threshold);
  // With steps of 0.4 the third frame writes about -0.2 before switching off.
  if (threshold < 0) setEnabled(false);
}

}  // namespace spire
