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

}  // namespace spire
