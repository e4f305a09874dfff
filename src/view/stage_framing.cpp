#include "view/stage_framing.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace spire {

stageFraming::Framing stageFraming::fit(Rect stage, Rect region, float aspect) {
  // A degenerate region or window would divide by zero: the whole view is used instead.
  if (region.width <= 0 || region.height <= 0) region = {0, 0, 1, 1};
  if (!(aspect > 0)) aspect = 1;
  // The view is 2s high and 2s * aspect wide; the region a fraction of each.
  const float s = std::max(stage.height / (2 * region.height), stage.width / (2 * region.width * aspect));
  const Vec2 c = stage.center();
  const Vec2 r = region.center();
  return {s, {c.x - (r.x - 0.5f) * 2 * s * aspect, c.y - (r.y - 0.5f) * 2 * s}};
}

void stageFraming::frame() {
  auto* cam = object().getComponent<Camera>();
  if (!cam || !cam->orthographic) return;
  const float aspect = cam->aspect();
  const Framing f = fit(stage, aspect < 1 ? portraitRegion : landscapeRegion, aspect);
  cam->orthographicSize = f.orthographicSize;
  const Vec3 p = transform().position();
  transform().setPosition({f.centre.x, f.centre.y, p.z});
}

}  // namespace spire
