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

bool CircleCollider2D::sameShapesUnder(const geom::Affine2& before, const geom::Affine2& after, bool exact) const {
  // The centre and the radius as rebuild places them: a mirror through the centre keeps both. A
  // body turned step by step reads a scale a few millionths off 1 (rounding in its rotation),
  // which is no reason to rebuild: a rolling creature did at every turn round.
  auto scale = [](const geom::Affine2& m) { return std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d)); };
  const Vec2 d = after.apply(offset()) - before.apply(offset());
  const float s0 = scale(before), s1 = scale(after);
  if (exact) return d.x == 0 && d.y == 0 && s1 == s0;
  return std::fabs(d.x) <= 1e-5f && std::fabs(d.y) <= 1e-5f && std::fabs(s1 - s0) <= 1e-4f * std::max(s0, 1.0f);
}

}  // namespace spire
