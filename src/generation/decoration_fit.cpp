/*
 * Tests points and boxes against a shape made of rings. boxInsideShape first samples points with
 * shapeContains, then clips each ring edge against the box.
 */
#include "generation/decoration_fit.h"

#include <algorithm>

namespace spire {

namespace {

// Whether the segment a-b passes through the open box (lo, hi): Liang-Barsky clipping.
bool segmentCrossesBox(Vec2 a, Vec2 b, Vec2 lo, Vec2 hi) {
  // t0 to t1 is the stretch still inside. For a box from (0, 0) to (2, 2), the segment (-1, 1) to
  // (3, 1) keeps 0.25 to 0.75 and crosses.
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;  // parallel and outside (or on the border)
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    // Equality counts as a miss, so an edge that only touches a corner is allowed.
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace

bool shapeContains(const shapeRings& rings, Vec2 p) {
  bool inside = false;
  for (const auto& ring : rings) {
    const size_t n = ring.size();
    if (n < 3) continue;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = ring[i], b = ring[j];
      // The uneven comparison counts a shared vertex once and skips horizontal edges, which would
      // divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

bool boxInsideShape(const shapeRings& rings, Vec2 lo, Vec2 size) {
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j)
      if (!shapeContains(rings, lo + Vec2{size.x * 0.5f * float(i), size.y * 0.5f * float(j)})) return false;
  const Vec2 hi = lo + size;
  for (const auto& ring : rings) {
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      if (segmentCrossesBox(ring[j], ring[i], lo, hi)) return false;
  }
  return true;
}

}  // namespace spire
