#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/physics/composite_collider2d.h"

namespace spire {

void BoxCollider2D::setSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  shapeChanged();
}

void BoxCollider2D::setUsedByComposite(bool on) {
  if (usedByComposite_ == on) return;
  CompositeCollider2D* comp = compositeParent();
  usedByComposite_ = on;
  usedByCompositeChanged(comp);
}

bool BoxCollider2D::wantsComposite() const { return usedByComposite_; }

void BoxCollider2D::buildLocal(LocalShapes& out) const {
  float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  Vec2 o = offset();
  out.convex.push_back({{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}});
}

bool BoxCollider2D::sameShapesUnder(const geom::Affine2& before, const geom::Affine2& after, bool exact) const {
  // The same four corners in any order: a box centred on a creature that turns round by
  // mirroring lands on itself (a hopping human's feet at every turn).
  const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  const Vec2 o = offset();
  const Vec2 corners[4] = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
  for (Vec2 c : corners) {
    const Vec2 moved = after.apply(c);
    bool found = false;
    for (Vec2 k : corners) {
      const Vec2 d = moved - before.apply(k);
      const float tolerance = exact ? 0.0f : 1e-5f;
      if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance) found = true;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace spire
