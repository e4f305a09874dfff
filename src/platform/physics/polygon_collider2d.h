#pragma once
// A polygon collider: paths of points in the object's space (concave allowed, overlapping paths
// unite); may feed its composite.
#include <vector>

#include "platform/physics/collider2d.h"

namespace spire {

// Paths of points in the object's space. Paths may be concave; overlapping paths unite.
class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D();
  int pathCount() const { return int(paths_.size()); }
  const std::vector<Vec2>& path(int i) const;
  void setPath(int i, std::vector<Vec2> points);  // grows the path list as needed
  void setPathCount(int n);
  // Path 0 (the common single-path case).
  const std::vector<Vec2>& points() const { return path(0); }
  void setPoints(std::vector<Vec2> pts) { setPath(0, std::move(pts)); }
  int pointCount() const;  // over all paths
  bool usedByComposite() const { return usedByComposite_; }
  void setUsedByComposite(bool on);

 protected:
  void buildLocal(LocalShapes& out) const override;
  bool wantsComposite() const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
  bool usedByComposite_ = false;
};

}  // namespace spire
