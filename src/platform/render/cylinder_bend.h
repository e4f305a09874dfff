#pragma once
// The CPU side of the tower's cylinder bend (assets/shaders/Include/bend.glslinc): which flat
// world x a bending shader shows and where a wide flat span must be cut so that its straight
// edges follow the curve. The shaders bend only at vertices and discard everything past a
// quarter turn; a renderer that sends big quads therefore draws coarse chords, and pays for
// the fragments of everything that wraps round behind the tower: the side walls' faces (up to
// 14 radians round) cost 24 ms of a 60 ms llvmpipe frame in fragments thrown away. Wide
// renderers (tiled and big sprites, tile layers, small meshes) ask the draw list for the bend of
// their material when they draw (DrawList::bendOf), leave out what lies wholly past the quarter
// turn, and cut what is wider than a column into columns of at most kStep radians on a grid
// fixed to the bend's centre, so neighbouring pieces are cut at the same x and meet without
// cracks.
#include <algorithm>
#include <cmath>

namespace spire {

struct CylinderBend {
  // Radians a column spans: the chord strays from the arc by at most r * kStep^2 / 8
  // (0.009 units on the tower's radius of 18, under a tenth of a pixel).
  static constexpr float kStep = 1.0f / 16;
  static constexpr float kQuarterTurn = 1.5707963f;

  bool on = false;
  float radius = 0;
  float center = 0;  // world x of the tower's axis

  // The bend as the shaders apply it: on only when enabled with a radius above 0.001.
  static CylinderBend of(int enabled, float radius, float center) {
    CylinderBend b;
    b.on = enabled != 0 && radius > 0.001f;
    b.radius = radius;
    b.center = center;
    return b;
  }
  float angle(float x) const { return on ? (x - center) / radius : 0.0f; }
  // The flat world x that the front half shows: everything beyond is discarded by the shaders.
  float frontMin() const { return center - radius * kQuarterTurn; }
  float frontMax() const { return center + radius * kQuarterTurn; }
  // Whether no point of the span [x0, x1] (either order) can show.
  bool hides(float x0, float x1) const {
    if (!on) return false;
    return std::max(x0, x1) < frontMin() || std::min(x0, x1) > frontMax();
  }
  // Whether a span is wide enough to be cut: up to three columns (3.4 units on the tower's
  // radius of 18: its 1.28-unit tiles, the player, the lamps' auras) a piece stays whole, as it
  // always was, its chord within 0.08 units of the arc, and whatever of it lies past the quarter
  // turn the shaders discard.
  bool needsCutting(float x0, float x1) const { return on && std::fabs(x1 - x0) > 3 * kStep * radius; }
  // Calls f(a, b) for each column a < b of [x0, x1] (x0 < x1) that the front half shows, left to
  // right; the inner cuts lie on the grid center + k * kStep * radius. Off: f(x0, x1) once.
  template <class F>
  void eachColumn(float x0, float x1, F&& f) const {
    if (!on) {
      f(x0, x1);
      return;
    }
    const float lo = std::max(x0, frontMin()), hi = std::min(x1, frontMax());
    if (!(lo < hi)) return;
    const float step = kStep * radius;
    float a = lo;
    for (double k = std::floor((lo - center) / step) + 1;; k += 1) {
      const float cut = center + float(k) * step;
      if (cut >= hi) break;
      if (cut > a + step * 1e-3f) {  // no sliver columns
        f(a, cut);
        a = cut;
      }
    }
    f(a, hi);
  }
};

}  // namespace spire
