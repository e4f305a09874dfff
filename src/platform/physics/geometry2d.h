#pragma once
// Plain 2D geometry behind the colliders: affine placements, polygon unions, convex
// decomposition and the exact overlap tests the queries use. No Box2D types here, so the
// algorithms can be tested on their own.
#include <algorithm>
#include <vector>

#include "platform/math/vec.h"

namespace spire::geom {

using Ring = std::vector<Vec2>;

// x' = a*x + b*y + tx, y' = c*x + d*y + ty
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  Affine2 inverse() const;                    // identity-safe: a singular matrix inverts to zero
  bool nearlyEquals(const Affine2& o, float eps = 1e-6f) const;
  static Affine2 rigid(Vec2 position, float angleRad);
};

// A union of polygons: outer rings counter-clockwise, hole rings clockwise, none crossing.
struct Region {
  std::vector<Ring> rings;
  std::vector<bool> hole;  // per ring
  int outerCount = 0;      // separate solid pieces
  bool empty() const { return rings.empty(); }
};

float signedArea(const Ring& r);
bool isConvex(const Ring& r);  // counter-clockwise, no reflex corner
// Union (non-zero fill) of any paths, snapped to a 1e-4 grid so touching edges merge.
Region unite(const std::vector<Ring>& paths);
// Convex pieces (counter-clockwise, at most 8 corners each) exactly covering the region.
std::vector<Ring> convexPieces(const Region& region);

// Touching counts as overlapping: within this distance.
inline constexpr float kTouch = 1e-5f;

// The edge a-b comes within `reach` of c (reach2 = reach squared); its box is looked at first, so
// far edges cost four comparisons and no division.
inline bool edgeWithinReach(Vec2 c, Vec2 a, Vec2 b, float reach, float reach2) {
  if (c.x < std::min(a.x, b.x) - reach || c.x > std::max(a.x, b.x) + reach || c.y < std::min(a.y, b.y) - reach ||
      c.y > std::max(a.y, b.y) + reach)
    return false;
  const Vec2 ab = b - a;
  const float len2 = ab.sqrLength();
  const float t = len2 > 0 ? std::clamp(Vec2::dot(c - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (c - (a + ab * t)).sqrLength() <= reach2;
}

// The edge a-b crosses the row through c to the right of it: an odd count of these puts c inside.
inline bool crossesRowRightOf(Vec2 c, Vec2 a, Vec2 b) {
  if ((a.y > c.y) == (b.y > c.y)) return false;
  return c.x < a.x + (c.y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// Exact tests; touching counts as overlapping.
bool pointInConvex(Vec2 p, const Ring& poly);
bool pointInRegion(Vec2 p, const std::vector<Ring>& rings);  // even-odd over non-crossing rings
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b);
bool circleOverlapsConvex(Vec2 c, float r, const Ring& poly);
bool circleOverlapsRegion(Vec2 c, float r, const std::vector<Ring>& rings);
bool convexOverlapsConvex(const Ring& a, const Ring& b);
bool convexOverlapsRegion(const Ring& poly, const std::vector<Ring>& rings);
// First crossing of segment p->q with the ring edges: fraction in [0, 1] and the edge normal
// facing the segment's start. False when none.
bool segmentHitsRings(Vec2 p, Vec2 q, const std::vector<Ring>& rings, float& fraction, Vec2& normal);

// The ring carried by m; reversed when m mirrors it (flip), so it keeps its winding.
Ring placedRing(const Ring& r, const Affine2& m, bool flip);

// Drops points closer than `weld` to the previous one and corners that are (nearly) straight.
Ring cleanRing(const Ring& r, float weld);
void cleanRingInto(const Ring& r, float weld, Ring& out);  // the same into a kept ring

}  // namespace spire::geom
