#include "platform/physics/edge_bands.h"

#include <algorithm>
#include <cmath>

namespace spire::geom {

void EdgeBands::clear() {
  count_ = 0;
  top_ = -1;
  y0_ = 0;
  first_.clear();
  edges_.clear();
}

int EdgeBands::bandOf(float y) const {
  const float f = (y - y0_) * inverseHeight_;
  if (!(f > 0)) return 0;
  return std::min(count_ - 1, static_cast<int>(f));
}

void EdgeBands::build(const std::vector<Ring>& rings) {
  clear();
  size_t edgeCount = 0;
  float lo = 1e30f, hi = -1e30f;
  for (const Ring& r : rings) {
    edgeCount += r.size();
    for (Vec2 v : r) {
      lo = std::min(lo, v.y);
      hi = std::max(hi, v.y);
    }
  }
  if (edgeCount == 0 || !(lo <= hi)) return;
  // About four edges a band: most tile edges are short, so a band holds a handful.
  count_ = static_cast<int>(std::clamp<size_t>(edgeCount / 4, 1, 2048));
  y0_ = lo;
  top_ = hi;
  const float height = (hi - lo) / float(count_);
  inverseHeight_ = height > 0 ? 1.0f / height : 0.0f;
  std::vector<uint32_t> perBand(size_t(count_), 0);
  auto span = [&](Vec2 a, Vec2 b, auto&& each) {
    const int b0 = bandOf(std::min(a.y, b.y)), b1 = bandOf(std::max(a.y, b.y));
    for (int k = b0; k <= b1; ++k) each(k);
  };
  for (const Ring& r : rings)
    for (size_t i = 0, n = r.size(); i < n; ++i)
      span(r[i], r[(i + 1) % n], [&](int k) { ++perBand[size_t(k)]; });
  first_.assign(size_t(count_) + 1, 0);
  for (int k = 0; k < count_; ++k) first_[size_t(k) + 1] = first_[size_t(k)] + perBand[size_t(k)];
  edges_.resize(first_.back());
  std::vector<uint32_t> fill(first_.begin(), first_.end() - 1);
  for (const Ring& r : rings)
    for (size_t i = 0, n = r.size(); i < n; ++i) {
      const Vec2 a = r[i], b = r[(i + 1) % n];
      span(a, b, [&](int k) { edges_[fill[size_t(k)]++] = {a, b}; });
    }
}

bool EdgeBands::circleOverlaps(Vec2 c, float r) const {
  if (count_ == 0) return false;
  const float reach = std::max(r, kTouch), reach2 = reach * reach;
  if (c.y + reach < y0_ || c.y - reach > top_) return false;
  // Only edges whose height reaches into [c.y - reach, c.y + reach] can be within reach.
  const int b0 = bandOf(c.y - reach), b1 = bandOf(c.y + reach);
  for (int k = b0; k <= b1; ++k)
    for (uint32_t i = first_[size_t(k)]; i < first_[size_t(k) + 1]; ++i)
      if (edgeWithinReach(c, edges_[i].a, edges_[i].b, reach, reach2)) return true;
  // Inside or out: the crossings to the right along the centre's row, all of them listed (once)
  // in the centre's band. Outside the bands' height no edge crosses the row.
  if (c.y < y0_ || c.y > top_) return false;
  bool inside = false;
  const int k = bandOf(c.y);
  for (uint32_t i = first_[size_t(k)]; i < first_[size_t(k) + 1]; ++i)
    if (crossesRowRightOf(c, edges_[i].a, edges_[i].b)) inside = !inside;
  return inside;
}

}  // namespace spire::geom
