/*
 * Casts the screen point's ray at the 3D colliders first, then keeps that hit's distance as the
 * limit a 2D hit must beat; with no main camera or no hit, the result is empty.
 */
#include "platform/input/pointer_pick.h"

#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/picking3d.h"
#include "platform/physics/queries.h"
#include "platform/render/camera.h"

namespace spire {

PointerPicker defaultPointerPicker() {
  return [](World& world, Vec2 screen) -> std::optional<PointerHit> {
    Camera* cam = Camera::main(world);
    if (!cam) return std::nullopt;
    Ray ray = cam->screenPointToRay(Vec3{screen, 0});
    std::optional<PointerHit> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    RaycastHit3D hit3;
    if (physics3D::raycast(world, ray.origin, ray.direction, hit3)) {
      best = PointerHit{&hit3.collider->object(), hit3.point, hit3.triangleIndex};
      bestDistance = hit3.distance;
    }
    if (std::abs(ray.direction.z) > 1e-6f) {
      // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z 0.5, t is 20, so a
      // mesh hit at 15 wins.
      float t = -ray.origin.z / ray.direction.z;
      if (t >= 0 && t < bestDistance) {
        Vec3 p = ray.getPoint(t);
        if (Collider2D* c = physics2D::overlapPoint(world, p.xy()))
          best = PointerHit{&c->object(), Vec3{p.x, p.y, 0}, -1};
      }
    }
    return best;
  };
}

}  // namespace spire
