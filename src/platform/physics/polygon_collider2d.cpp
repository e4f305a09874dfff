/*
 * Keeps a polygon's paths and turns them into collision shapes. The path setters store points and
 * report shapeChanged; buildLocal then shifts the paths by the offset, unites them into one region
 * and derives the convex pieces from it.
 */
#include "platform/physics/polygon_collider2d.h"

#include <algorithm>

#include "platform/physics/composite_collider2d.h"

namespace spire {

PolygonCollider2D::PolygonCollider2D() = default;

const std::vector<Vec2>& PolygonCollider2D::path(int i) const {
  // Being static, the fallback can be returned by reference for an index out of range.
  static const std::vector<Vec2> empty;
  return i >= 0 && i < int(paths_.size()) ? paths_[size_t(i)] : empty;
}

void PolygonCollider2D::setPath(int i, std::vector<Vec2> points) {
  if (i < 0) return;
  // Skipped slots become empty paths: setPath(2, ...) on a new collider leaves paths 0 and 1
  // empty.
  if (i >= int(paths_.size())) paths_.resize(size_t(i) + 1);
  paths_[size_t(i)] = std::move(points);
  shapeChanged();
}

void PolygonCollider2D::setPathCount(int n) {
  paths_.resize(size_t(std::max(0, n)));
  shapeChanged();
}

int PolygonCollider2D::pointCount() const {
  int n = 0;
  for (const auto& p : paths_) n += int(p.size());
  return n;
}

void PolygonCollider2D::setUsedByComposite(bool on) {
  if (usedByComposite_ == on) return;
  // Looked up before the flag flips, so usedByCompositeChanged gets the composite as it stood
  // under the old setting.
  CompositeCollider2D* comp = compositeParent();
  usedByComposite_ = on;
  usedByCompositeChanged(comp);
}

bool PolygonCollider2D::wantsComposite() const { return usedByComposite_; }

void PolygonCollider2D::buildLocal(LocalShapes& out) const {
  std::vector<geom::Ring> paths;
  Vec2 o = offset();
  for (const auto& p : paths_) {
    geom::Ring r;
    r.reserve(p.size());
    for (Vec2 v : p) r.push_back(v + o);
    paths.push_back(std::move(r));
  }
  out.region = geom::unite(paths);
  // A single convex ring of up to 8 points is used whole; a convex ring of 9 still goes through
  // convexPieces.
  if (out.region.rings.size() == 1 && out.region.rings[0].size() <= 8 && geom::isConvex(out.region.rings[0]))
    out.convex = out.region.rings;
  else
    out.convex = geom::convexPieces(out.region);
}

}  // namespace spire
