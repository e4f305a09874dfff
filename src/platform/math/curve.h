#pragma once
// Animation curves: keys of time, value and tangents, evaluated as cubic Hermite segments,
// held flat outside the first and last key, and 0 when there are no keys.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace spire {

struct CurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<CurveKey> keys);
  explicit AnimationCurve(std::vector<CurveKey> keys);

  float evaluate(float t) const;
  void addKey(CurveKey k);
  const std::vector<CurveKey>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }

  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: 3t^2 - 2t^3 for (0,0)-(1,1).
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve constant(float t0, float t1, float v);

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace spire
