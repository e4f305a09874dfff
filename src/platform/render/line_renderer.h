#pragma once
// Lines and trails: strips of quads through points, facing the camera's view axis, with width
// and colour interpolated from start to end.
#include <vector>

#include "platform/math/curve.h"
#include "platform/math/vec.h"
#include "platform/render/renderer.h"

namespace spire {

class LineRenderer : public Behaviour<LineRenderer, Renderer> {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // else points are in the object's local space
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Rgba startColor = Rgba::white(), endColor = Rgba::white();

  int positionCount() const { return int(positions.size()); }
  void setPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n)); }
  void setPosition(int i, Vec3 p) {
    if (i >= 0 && size_t(i) < positions.size()) positions[size_t(i)] = p;
  }
  void setPositions(std::vector<Vec3> p) { positions = std::move(p); }
  void draw(DrawList& out, const Camera& camera) override;
};

// Leaves a fading strip behind its moving object. Points older than `time` seconds (scaled)
// are dropped; clear() forgets them all (after a teleport).
class TrailRenderer : public Behaviour<TrailRenderer, Renderer> {
 public:
  float time = 2;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f, endWidth = 0;
  Rgba startColor = Rgba::white(), endColor{1, 1, 1, 0};
  bool emitting = true;

  void clear() { points_.clear(); }
  int positionCount() const { return int(points_.size()); }

  void onEnable() override;
  void lateUpdate(float dt) override;
  void draw(DrawList& out, const Camera& camera) override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  std::vector<Point> points_;
};

// Shared by lines and trails: a camera-facing strip through points.
void buildStrip(DrawList& out, const Camera& camera, const std::vector<Vec3>& points,
                const std::vector<float>& widths, const std::vector<Rgba>& colors, bool loop);

}  // namespace spire
