#include "platform/physics/circle_collider2d.h"

#include <algorithm>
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

bool CircleCollider2D::sameShapesUnder(const geom::Affine2& before, const geom::Affine2& after) const {
  // The centre and the radius as rebuild places them: a mirror through the centre keeps both.
  auto scale = [](const geom::Affine2& m) { return std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d)); };
  return before.apply(offset()) == after.apply(offset()) && scale(before) == scale(after);
}

}  // namespace spire
