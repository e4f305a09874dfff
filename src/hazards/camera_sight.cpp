/*
 * Projects the corners of the sprite's local bounds through each camera's culling matrix and
 * compares the box around them with the view. Cameras are held as references, so one destroyed
 * since the list was taken is skipped.
 */
#include "hazards/camera_sight.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/matrix.h"
#include "platform/render/sprite_renderer.h"

namespace spire {

namespace {

bool inView(const Camera& cam, const Vec3 (&corners)[4]) {
  const Matrix4x4 vp = cam.cullingMatrix();
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (const Vec3& p : corners) {
    const Vec4 c = vp * Vec4(p, 1);
    if (c.w <= 1e-6f) return true;  // behind a perspective camera: count it as seen
    x0 = std::min(x0, c.x / c.w);
    x1 = std::max(x1, c.x / c.w);
    y0 = std::min(y0, c.y / c.w);
    y1 = std::max(y1, c.y / c.w);
  }
  // After the division by w the view spans -1 to 1 on both axes, and touching an edge counts. The
  // box can be larger than a rotated sprite, so one just outside a corner of the view may count as
  // seen.
  return x1 >= -1 && x0 <= 1 && y1 >= -1 && y0 <= 1;
}

}  // namespace

std::vector<Ref<Camera>> sightCameras(World& world) {
  std::vector<Ref<Camera>> out;
  for (SceneObject* o : world.findAllWithTag("MainCamera"))
    if (auto* cam = o->getComponent<Camera>()) out.emplace_back(cam);
  return out;
}

bool seenByAnyCamera(const SpriteRenderer& sprite, const std::vector<Ref<Camera>>& cameras) {
  // A hidden sprite is unseen wherever the cameras point.
  if (!sprite.object().activeInHierarchy() || !sprite.enabled()) return false;
  const Rect r = sprite.localBounds();
  const Transform& t = sprite.transform();
  const Vec3 corners[4] = {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x + r.width, r.y, 0}),
                           t.transformPoint({r.x, r.y + r.height, 0}),
                           t.transformPoint({r.x + r.width, r.y + r.height, 0})};
  for (const Ref<Camera>& c : cameras)
    if (auto* cam = c.get())
      if (cam->isActiveAndEnabled() && inView(*cam, corners)) return true;
  return false;
}

}  // namespace spire
