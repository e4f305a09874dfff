/*
 * Each late update recentres the camera, keeping its z, and resizes it; perspective cameras are
 * left alone.
 */
#include "view/fit_camera_to_area.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace spire {

float fitCameraToArea::sizeToFit(Vec2 size, float margin, float aspect) {
  const float halfH = size.y * 0.5f + margin, halfW = size.x * 0.5f + margin;
  // A 10 by 10 area with margin 1 needs 6 at aspect 2, but 6 / 0.5 = 12 at aspect 0.5.
  return aspect > 0 ? std::max(halfH, halfW / aspect) : halfH;
}

void fitCameraToArea::lateUpdate(float) {
  Camera* cam = object().getComponent<Camera>();
  if (!cam || !cam->orthographic) return;
  const Vec3 p = transform().position();
  transform().setPosition({center.x, center.y, p.z});
  cam->orthographicSize = sizeToFit(size, margin, cam->aspect());
}

}  // namespace spire
