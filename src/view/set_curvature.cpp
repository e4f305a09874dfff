/*
 * Sends the curvature to the shaders first, so that happens even when no cylinder is set.
 */
#include "view/set_curvature.h"

#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

namespace spire {

void setCurvature::update(float) {
  RenderSystem::globals().setFloat("_Curvature", Curvature);
  SceneObject* c = cylinder.get();
  if (!c) return;
  if (Curvature > 0) {
    // With s = 1, a curvature of 2 gives a scale of 50 and 4 gives 25.
    float k = s * 100 / Curvature;
    c->transform().setLocalScale({k, k, k});
  }
  c->transform().setPosition({0, 0, s + offset});
}

}  // namespace spire
