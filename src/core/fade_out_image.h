#pragma once
// A UI image that fades out once and then removes its object: alpha follows `curve` over
// `time` seconds of game time, starting fully opaque on creation.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"
#include "platform/math/vec.h"

namespace spire {

class Image;

class fadeOutImage : public Behaviour<fadeOutImage> {
 public:
  Ref<Image> image;
  AnimationCurve curve = AnimationCurve::linear(0, 1, 1, 0);  // progress to alpha
  float time = 1;                                             // seconds
  float timer = 0;
  float t = 0;
  Rgba color;

  void onCreate() override;
  void update(float dt) override;
};

}  // namespace spire
