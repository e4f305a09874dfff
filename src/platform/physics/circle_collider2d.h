#pragma once
// A circle collider of `radius` around the offset.
#include "platform/physics/collider2d.h"

namespace spire {

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void buildLocal(LocalShapes& out) const override;
  bool sameShapesUnder(const geom::Affine2& before, const geom::Affine2& after, bool exact) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace spire
