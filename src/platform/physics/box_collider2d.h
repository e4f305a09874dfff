#pragma once
// A box collider: a rectangle of `size` around the offset; may feed its composite.
#include "platform/physics/collider2d.h"

namespace spire {

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  bool usedByComposite() const { return usedByComposite_; }
  void setUsedByComposite(bool on);

 protected:
  void buildLocal(LocalShapes& out) const override;
  bool sameShapesUnder(const geom::Affine2& before, const geom::Affine2& after, bool exact) const override;
  bool wantsComposite() const override;

 private:
  Vec2 size_{1, 1};
  bool usedByComposite_ = false;
};

}  // namespace spire
