/*
 * Fills a scene that lacks a main camera with active, unrotated copies of two templates, the
 * player before the camera.
 */
#include "core/player_start_location.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/quat.h"
#include "platform/render/camera.h"

namespace spire {

void playerStartLocation::start() {
  if (Camera::main(world())) return;
  const Vec3 at = transform().position();
  for (const Ref<SceneObject>& t : {player, camera}) {
    SceneObject* tmpl = t.get();
    // An unset template is logged and skipped, so the other one is still copied.
    if (!tmpl) {
      debugLog::error("playerStartLocation: a template is missing");
      continue;
    }
    SceneObject& copy = world().instantiate(*tmpl, at, Quat::identity());
    copy.setActive(true);
  }
}

}  // namespace spire
