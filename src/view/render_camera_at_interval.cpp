/*
 * Pairs a repeating call that enables a camera with a render listener that disables it after
 * drawing; start() sets up both, and each checks a Ref in case the component is gone.
 */
#include "view/render_camera_at_interval.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace spire {

void renderCameraAtInterval::start() {
  if (!renderCam.get()) renderCam = Ref<Camera>(object().getComponent<Camera>());
  // Keeps 1 / FPS from dividing by zero; neither the timer nor the listener is then set up.
  if (FPS <= 0) {
    debugLog::warning("renderCameraAtInterval: FPS must be above 0");
    return;
  }
  Ref<renderCameraAtInterval> me(this);
  // An FPS of 5 gives a call every 0.2 seconds.
  invokeRepeating("Render", 0, 1 / FPS, [me] {
    if (auto* r = me.get()) r->Render();
  });
  if (auto* rs = world().system<RenderSystem>())
    rs->endCameraRendering.add(this, [me](Camera& cam) {
      auto* r = me.get();
      Camera* own = r ? r->object().getComponent<Camera>() : nullptr;
      if (own == &cam)
        if (Camera* rc = r->renderCam.get()) rc->setEnabled(false);
    });
}

void renderCameraAtInterval::onDestroy() {
  // Removes the listener by the same key, `this`, that start() added it with.
  if (auto* rs = world().system<RenderSystem>()) rs->endCameraRendering.remove(this);
}

void renderCameraAtInterval::Render() {
  if (Camera* c = renderCam.get()) c->setEnabled(true);
}

}  // namespace spire
