/*
 * Turns point lists into camera-facing quad strips. Both draw() methods work out one width and
 * colour per point, then call buildStrip between begin() and end() on the draw list. A trail
 * gathers its points in lateUpdate, oldest first, while a line takes them from its public fields.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace spire {

// `widths` and `colors` need an entry for each point. A loop repeats entry 0 at the end, so its
// last quad leads back to the first point's width and colour.
void buildStrip(DrawList& out, const Camera& camera, const std::vector<Vec3>& pts, const std::vector<float>& widths,
                const std::vector<Rgba>& colors, bool loop) {
  size_t n = pts.size();
  if (n < 2) return;
  Vec3 view = camera.transform().forward();
  std::vector<Vec3> p = pts;
  std::vector<float> w = widths;
  std::vector<Rgba> c = colors;
  if (loop) {
    p.push_back(p[0]);
    w.push_back(w[0]);
    c.push_back(c[0]);
    n = p.size();
  }
  std::vector<uint32_t> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 d = i + 1 < n ? p[i + 1] - p[i] : p[i] - p[i - 1];
    // Inner points use the sum of both unit directions, so a long segment does not outweigh a
    // short one: (1,0,0) and (0,1,0) give (1,1,0), and the edge turns halfway.
    if (i > 0 && i + 1 < n) d = (p[i + 1] - p[i]).normalized() + (p[i] - p[i - 1]).normalized();
    Vec3 side = Vec3::cross(view, d).normalized();
    // A segment along the view axis has no sideways direction; +Y keeps the strip from collapsing
    // to zero width.
    if (side.sqrLength() == 0) side = {0, 1, 0};
    Vec3 off = side * (w[i] * 0.5f);
    float u = float(i) / float(n - 1);
    left[i] = out.vertex({p[i] + off, {u, 1}, c[i]});
    right[i] = out.vertex({p[i] - off, {u, 0}, c[i]});
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    out.triangle(right[i], right[i + 1], left[i + 1]);
    out.triangle(right[i], left[i + 1], left[i]);
  }
}

void LineRenderer::draw(DrawList& out, const Camera& camera) {
  if (positions.size() < 2) return;
  std::vector<Vec3> pts = positions;
  if (!useWorldSpace)
    for (auto& p : pts) p = transform().transformPoint(p);
  size_t n = pts.size();
  std::vector<float> w(n);
  std::vector<Rgba> c(n);
  for (size_t i = 0; i < n; ++i) {
    float t = n > 1 ? float(i) / float(n - 1) : 0;
    w[i] = mathf::lerp(startWidth, endWidth, t);
    c[i] = mathf::lerp(startColor, endColor, t);
  }
  out.begin(&effectiveMaterial(), nullptr, sortingLayer, sortingOrder, cameraDepth(camera, pts[0]));
  buildStrip(out, camera, pts, w, c, loop);
  out.end();
}

void TrailRenderer::onEnable() { points_.clear(); }

void TrailRenderer::lateUpdate(float) {
  double now = world().time().time;
  while (!points_.empty() && now - points_.front().born > time) points_.erase(points_.begin());
  // Checked after the expiry loop, so a trail that stops emitting still fades away.
  if (!emitting) return;
  Vec3 p = transform().position();
  if (points_.empty() || Vec3::distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

void TrailRenderer::draw(DrawList& out, const Camera& camera) {
  // The `time` test also protects the division by it below.
  if (points_.empty() || time <= 0) return;
  double now = world().time().time;
  // The newest point follows the object itself.
  std::vector<Vec3> pts;
  std::vector<float> w;
  std::vector<Rgba> c;
  std::vector<Point> all = points_;
  Vec3 head = transform().position();
  // Added to the copy only, so the moving head leaves no stored point behind. A head on top of the
  // last point is skipped, as it would make a segment with no length.
  if (emitting && Vec3::distance(all.back().position, head) > 1e-5f) all.push_back({head, now});
  if (all.size() < 2) return;
  // Index 0 is the oldest; colours run from end (old) to start (new).
  for (const Point& p : all) {
    // With time = 2, a point 0.5 s old has age 0.25, and widths 0.2 to 0 give 0.15.
    float age = mathf::clamp01(float((now - p.born) / time));
    pts.push_back(p.position);
    w.push_back(mathf::lerp(startWidth, endWidth, age));
    c.push_back(mathf::lerp(startColor, endColor, age));
  }
  out.begin(&effectiveMaterial(), nullptr, sortingLayer, sortingOrder, cameraDepth(camera, head));
  buildStrip(out, camera, pts, w, c, false);
  out.end();
}

}  // namespace spire
