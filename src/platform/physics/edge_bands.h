#pragma once
// A solid area's outline sorted into horizontal bands of edges, built with the collider, so a
// small query looks at the few edges near it instead of every edge of the outline: a streamed
// tower tile's area has a few hundred edges and a creature asks three circles of it every step.
#include <cstdint>
#include <vector>

#include "platform/physics/geometry2d.h"

namespace spire::geom {

class EdgeBands {
 public:
  void build(const std::vector<Ring>& rings);
  void clear();
  // The same answer as circleOverlapsRegion over the rings it was built from.
  bool circleOverlaps(Vec2 c, float r) const;

 private:
  struct Edge {
    Vec2 a, b;
  };
  int bandOf(float y) const;  // clamped to the bands
  float y0_ = 0, inverseHeight_ = 1, top_ = -1;
  int count_ = 0;
  std::vector<uint32_t> first_;  // count_ + 1 offsets into edges_
  std::vector<Edge> edges_;      // an edge once in every band its height reaches
};

}  // namespace spire::geom
