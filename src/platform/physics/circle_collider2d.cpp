#include "platform/physics/circle_collider2d.h"

#include <cmath>

namespace spire {

void CircleCollider2D::setRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  shapeChanged();
}

void CircleCollider2D::buildLocal(LocalShapes& out) const {
  out.circles.push_back({offset(), std::fabs(radius_)});
}

}  // namespace spire
