/*
 * Computes on closed rings of points: composing placements, uniting polygons through Clipper,
 * cutting regions into convex pieces, and testing overlaps and segments. A ring does not repeat
 * its first point; edge i runs from point i to point (i + 1) % n. unite returns outer rings
 * counter-clockwise and holes clockwise. The convex tests need counter-clockwise polygons, while
 * the region tests count crossings and work with either winding. Nothing is kept between calls.
 */
#include "platform/physics/geometry2d.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace spire::geom {

namespace {

constexpr double kGrid = 1e4;  // union works on a 0.1 mm grid

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// ---------------------------------------------------------------- affine

Affine2 Affine2::operator*(const Affine2& o) const {
  // o acts first, so its translation goes through this matrix too: doubling after a shift of 3
  // gives 2x + 6.
  Affine2 r;
  r.a = a * o.a + b * o.c;
  r.b = a * o.b + b * o.d;
  r.c = c * o.a + d * o.c;
  r.d = c * o.b + d * o.d;
  r.tx = a * o.tx + b * o.ty + tx;
  r.ty = c * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::inverse() const {
  float det = determinant();
  Affine2 r;
  if (std::fabs(det) < 1e-12f) {
    r.a = r.b = r.c = r.d = r.tx = r.ty = 0;
    return r;
  }
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  return r;
}

bool Affine2::nearlyEquals(const Affine2& o, float eps) const {
  return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
         std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
}

Affine2 Affine2::rigid(Vec2 p, float angle) {
  float cs = std::cos(angle), sn = std::sin(angle);
  Affine2 r;
  r.a = cs;
  r.b = -sn;
  r.c = sn;
  r.d = cs;
  r.tx = p.x;
  r.ty = p.y;
  return r;
}

// ---------------------------------------------------------------- rings

float signedArea(const Ring& r) {
  // Summed in double because large products nearly cancel when a small ring lies far from the
  // origin.
  double s = 0;
  for (size_t i = 0, n = r.size(); i < n; ++i) {
    const Vec2& p = r[i];
    const Vec2& q = r[(i + 1) % n];
    s += double(p.x) * q.y - double(q.x) * p.y;
  }
  return float(s * 0.5);
}

bool isConvex(const Ring& r) {
  if (r.size() < 3) return false;
  for (size_t i = 0, n = r.size(); i < n; ++i) {
    Vec2 e1 = r[(i + 1) % n] - r[i];
    Vec2 e2 = r[(i + 2) % n] - r[(i + 1) % n];
    if (cross(e1, e2) < 0) return false;
  }
  // Points all on one line pass every corner test with a zero cross product; the area turns them
  // away.
  return signedArea(r) > 0;
}

Ring cleanRing(const Ring& in, float weld) {
  Ring r;
  cleanRingInto(in, weld, r);
  return r;
}

void cleanRingInto(const Ring& in, float weld, Ring& r) {
  r.assign(in.begin(), in.end());
  bool changed = true;
  // Each removal gives the neighbours a new corner, so passes repeat until one removes nothing.
  while (changed && r.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < r.size() && r.size() >= 3; ++i) {
      size_t n = r.size();
      const Vec2& prev = r[(i + n - 1) % n];
      const Vec2& cur = r[i];
      const Vec2& next = r[(i + 1) % n];
      Vec2 e1 = cur - prev, e2 = next - cur;
      float l1 = e1.length(), l2 = e2.length();
      bool dup = l1 <= weld;
      bool straight = !dup && l2 > weld && std::fabs(cross(e1, e2)) <= 1e-5f * l1 * l2 &&
                      Vec2::dot(e1, e2) > 0;
      // Same small-angle test as for straight, but here the path doubles back on itself: (0,0),
      // (2,0), (1,0) loses (2,0).
      bool spike = !dup && l2 > weld && std::fabs(cross(e1, e2)) <= 1e-5f * l1 * l2 &&
                   Vec2::dot(e1, e2) < 0;
      if (dup || straight || spike) {
        r.erase(r.begin() + long(i));
        changed = true;
        // Looks at the same index again; at 0 the unsigned value wraps and the loop's ++i brings
        // it back to 0.
        --i;
      }
    }
  }
  if (r.size() < 3) r.clear();
}

Region unite(const std::vector<Ring>& paths) {
  using namespace ClipperLib;
  Paths subject;
  subject.reserve(paths.size());
  for (const Ring& r : paths) {
    if (r.size() < 3) continue;
    Path p;
    p.reserve(r.size());
    // Rounding makes nearly shared corners identical: 0.5 and 0.50001 both become 5000, so
    // neighbouring tiles fuse.
    for (Vec2 v : r) p.push_back(IntPoint(cInt(std::llround(v.x * kGrid)), cInt(std::llround(v.y * kGrid))));
    subject.push_back(std::move(p));
  }
  Region out;
  if (subject.empty()) return out;
  Clipper clip;
  clip.AddPaths(subject, ptSubject, true);
  PolyTree tree;
  clip.Execute(ctUnion, tree, pftNonZero, pftNonZero);
  for (PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
    Path contour = node->Contour;
    CleanPolygon(contour, 1.415);
    Ring ring;
    ring.reserve(contour.size());
    for (const IntPoint& ip : contour) ring.push_back({float(ip.X / kGrid), float(ip.Y / kGrid)});
    ring = cleanRing(ring, 1e-4f);
    if (ring.size() < 3 || std::fabs(signedArea(ring)) < 1e-8f) continue;
    bool isHole = node->IsHole();
    // Reversed when sign and role disagree: an outer ring of area -4, or a hole of area +1.
    if ((signedArea(ring) > 0) == isHole) std::reverse(ring.begin(), ring.end());
    out.rings.push_back(std::move(ring));
    out.hole.push_back(isHole);
    if (!isHole) ++out.outerCount;
  }
  return out;
}

// Vertical slabs between the distinct corner x values; inside one slab the region is a stack of
// trapezoids between pairs of edges. A trapezoid continues into the next slab while it lies
// between the same two edges, which keeps rectangles and most tile shapes in one piece.
std::vector<Ring> convexPieces(const Region& region) {
  struct Edge { Vec2 p, q; };  // p.x < q.x
  std::vector<Edge> edges;
  std::vector<float> xs;
  for (const Ring& r : region.rings)
    for (size_t i = 0, n = r.size(); i < n; ++i) {
      Vec2 p = r[i], q = r[(i + 1) % n];
      xs.push_back(p.x);
      if (p.x == q.x) continue;
      if (p.x > q.x) std::swap(p, q);
      edges.push_back({p, q});
    }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  // Returns the stored corner heights at the ends, so pieces that meet at a corner share exact
  // coordinates.
  auto yAt = [](const Edge& e, float x) {
    if (x <= e.p.x) return e.p.y;
    if (x >= e.q.x) return e.q.y;
    return e.p.y + (e.q.y - e.p.y) * ((x - e.p.x) / (e.q.x - e.p.x));
  };
  struct Piece { int lo, hi; float x0, x1; };
  std::vector<Piece> done;
  std::map<std::pair<int, int>, Piece> open;  // by edge pair, continuing from the last slab
  for (size_t s = 0; s + 1 < xs.size(); ++s) {
    float x0 = xs[s], x1 = xs[s + 1], xm = 0.5f * (x0 + x1);
    std::vector<std::pair<float, int>> active;
    // Every corner x is a slab border, so an edge either spans the slab or misses its inside.
    // Sorting at the middle avoids ties between edges that meet at a border.
    for (int i = 0; i < int(edges.size()); ++i)
      if (edges[size_t(i)].p.x <= x0 && edges[size_t(i)].q.x >= x1)
        active.push_back({yAt(edges[size_t(i)], xm), i});
    std::sort(active.begin(), active.end());
    std::map<std::pair<int, int>, Piece> next;
    // From bottom to top the gaps alternate solid and empty. A square 0..3 with a hole 1..2 has
    // four edges in the middle slab, giving pieces at heights 0..1 and 2..3; the left and right
    // slabs give one each, four in all.
    for (size_t k = 0; k + 1 < active.size(); k += 2) {
      std::pair<int, int> key{active[k].second, active[k + 1].second};
      auto it = open.find(key);
      if (it != open.end() && it->second.x1 == x0) {
        Piece p = it->second;
        p.x1 = x1;
        next[key] = p;
        open.erase(it);
      } else {
        next[key] = Piece{key.first, key.second, x0, x1};
      }
    }
    // What is still open found no continuation in this slab and is finished.
    for (auto& [k, p] : open) done.push_back(p);
    open = std::move(next);
  }
  for (auto& [k, p] : open) done.push_back(p);

  std::vector<Ring> out;
  for (const Piece& p : done) {
    const Edge& lo = edges[size_t(p.lo)];
    const Edge& hi = edges[size_t(p.hi)];
    // Along the lower edge and back along the upper, so counter-clockwise. Where the two edges
    // meet, two corners coincide and cleanRing leaves a triangle.
    Ring r{{p.x0, yAt(lo, p.x0)}, {p.x1, yAt(lo, p.x1)}, {p.x1, yAt(hi, p.x1)}, {p.x0, yAt(hi, p.x0)}};
    r = cleanRing(r, 1e-5f);
    if (r.size() >= 3 && signedArea(r) > 1e-9f) out.push_back(std::move(r));
  }
  return out;
}

// ---------------------------------------------------------------- tests

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.sqrLength();
  // Clamping keeps the nearest point on the segment: for (0,0)-(2,0) and p = (5,4), t is 2.5, cut
  // to 1, and the distance is 5. A segment of zero length counts as its point a.
  float t = len2 > 0 ? std::clamp(Vec2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}

bool pointInConvex(Vec2 p, const Ring& poly) {
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    Vec2 e = b - a;
    if (cross(e, p - a) < -kTouch * e.length()) return false;
  }
  return !poly.empty();
}

bool pointInRegion(Vec2 p, const std::vector<Ring>& rings) {
  bool inside = false;
  for (const Ring& r : rings)
    for (size_t i = 0, n = r.size(); i < n; ++i) {
      Vec2 a = r[i], b = r[(i + 1) % n];
      if (distanceToSegment(p, a, b) <= kTouch) return true;
      // The half-open test counts a corner where the outline passes through the row once rather
      // than twice, and leaves out level edges, so the division is never by zero.
      if ((a.y > p.y) != (b.y > p.y)) {
        float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < x) inside = !inside;
      }
    }
  return inside;
}

bool circleOverlapsConvex(Vec2 c, float r, const Ring& poly) {
  // Needed for a circle well inside a large polygon, which reaches no edge.
  if (pointInConvex(c, poly)) return true;
  for (size_t i = 0, n = poly.size(); i < n; ++i)
    if (distanceToSegment(c, poly[i], poly[(i + 1) % n]) <= r) return true;
  return false;
}

bool circleOverlapsRegion(Vec2 c, float r, const std::vector<Ring>& rings) {
  // One pass over the edges: within reach of an edge overlaps, else the crossings say whether the
  // centre is inside. Squared distances, taken only for edges whose box is within reach, keep a
  // creature's sensing circle against a tile's region about three times cheaper than a point
  // test plus a distance to every edge (two square roots an edge).
  const float reach = std::max(r, kTouch), reach2 = reach * reach;
  bool inside = false;
  for (const Ring& ring : rings)
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
      const Vec2 a = ring[i], b = ring[(i + 1) % n];
      if (edgeWithinReach(c, a, b, reach, reach2)) return true;
      if (crossesRowRightOf(c, a, b)) inside = !inside;
    }
  return inside;
}

namespace {

bool separatedAlongEdges(const Ring& a, const Ring& b) {
  for (size_t i = 0, n = a.size(); i < n; ++i) {
    Vec2 e = a[(i + 1) % n] - a[i];
    Vec2 axis{e.y, -e.x};  // outward for counter-clockwise rings
    float len = axis.length();
    if (len <= 0) continue;
    // a is convex and counter-clockwise, so none of it lies beyond its own edge and one corner
    // gives its extent. The axis is not unit length, so the gap is scaled by len.
    float maxA = Vec2::dot(axis, a[i]);
    float minB = Vec2::dot(axis, b[0]);
    for (const Vec2& v : b) minB = std::min(minB, Vec2::dot(axis, v));
    if (minB - maxA > kTouch * len) return true;
  }
  return false;
}

bool segmentsTouch(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  Vec2 r = p2 - p1, s = q2 - q1;
  float den = cross(r, s);
  // Parallel or zero-length segments have no single crossing; if they touch, some endpoint is near
  // the other segment.
  if (std::fabs(den) < 1e-12f) {
    return distanceToSegment(p1, q1, q2) <= kTouch || distanceToSegment(p2, q1, q2) <= kTouch ||
           distanceToSegment(q1, p1, p2) <= kTouch || distanceToSegment(q2, p1, p2) <= kTouch;
  }
  float t = cross(q1 - p1, s) / den;
  float u = cross(q1 - p1, r) / den;
  return t >= -1e-6f && t <= 1 + 1e-6f && u >= -1e-6f && u <= 1 + 1e-6f;
}

}  // namespace

bool convexOverlapsConvex(const Ring& a, const Ring& b) {
  if (a.empty() || b.empty()) return false;
  // Either polygon's edges may hold the only separating line, so both are tried.
  return !separatedAlongEdges(a, b) && !separatedAlongEdges(b, a);
}

// Three cases cover it: a polygon corner in the region, a ring corner in the polygon, or, as for
// two crossed bars, edges that cross with no corner inside. A polygon lying clear inside a hole
// gives false.
bool convexOverlapsRegion(const Ring& poly, const std::vector<Ring>& rings) {
  if (poly.empty()) return false;
  for (const Vec2& v : poly)
    if (pointInRegion(v, rings)) return true;
  for (const Ring& r : rings) {
    for (const Vec2& v : r)
      if (pointInConvex(v, poly)) return true;
    for (size_t i = 0, n = r.size(); i < n; ++i)
      for (size_t j = 0, m = poly.size(); j < m; ++j)
        if (segmentsTouch(r[i], r[(i + 1) % n], poly[j], poly[(j + 1) % m])) return true;
  }
  return false;
}

bool segmentHitsRings(Vec2 p, Vec2 q, const std::vector<Ring>& rings, float& fraction, Vec2& normal) {
  Vec2 d = q - p;
  bool hit = false;
  float best = 2;
  for (const Ring& r : rings)
    for (size_t i = 0, n = r.size(); i < n; ++i) {
      Vec2 a = r[i], b = r[(i + 1) % n];
      Vec2 s = b - a;
      float den = cross(d, s);
      if (std::fabs(den) < 1e-12f) continue;
      float t = cross(a - p, s) / den;
      float u = cross(a - p, d) / den;
      if (t < 0 || t > 1 || u < 0 || u > 1 || t >= best) continue;
      best = t;
      Vec2 nrm = Vec2{s.y, -s.x}.normalized();
      if (Vec2::dot(nrm, d) > 0) nrm = -nrm;
      normal = nrm;
      hit = true;
    }
  if (hit) fraction = best;
  return hit;
}

// flip comes from the caller, as in buildLocal, where one determinant serves all rings of a
// source.
Ring placedRing(const Ring& r, const Affine2& m, bool flip) {
  Ring o;
  o.reserve(r.size());
  for (Vec2 v : r) o.push_back(m.apply(v));
  if (flip) std::reverse(o.begin(), o.end());
  return o;
}

}  // namespace spire::geom
