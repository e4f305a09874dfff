/*
 * Start adds a handler to the render system under this object's address, and onDestroy removes it
 * by that same address; in between, translateCull runs while the component is enabled.
 */
#include "view/custom_camera_culling.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace spire {

void customCameraCulling::start() {
  if (!_camera.get()) _camera = Ref<Camera>(object().getComponent<Camera>());
  auto* rs = world().system<RenderSystem>();
  if (!rs) return;
  rs->beginCameraRendering.add(this, [r = Ref<customCameraCulling>(this)](Camera& cam) {
    if (auto* c = r.get(); c && c->isActiveAndEnabled()) c->translateCull(cam);
  });
}

void customCameraCulling::onDestroy() {
  if (auto* rs = world().system<RenderSystem>()) rs->beginCameraRendering.remove(this);
}

void customCameraCulling::translateCull(Camera& camera) const {
  // Reset first: otherwise the multiplication would start from the last shifted matrix, and the
  // offset would add up.
  camera.resetCullingMatrix();
  camera.setCullingMatrix(camera.cullingMatrix() * Matrix4x4::translate(offset));
}

}  // namespace spire
