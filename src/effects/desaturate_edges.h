#pragma once
// Drains the colour from the screen's edges toward grey tinted by `color`, like a soft vignette
// ("Hidden/desaturate"). The shape goes packed into one vector:
// "_Settings" = (radius x 3, smoothness x 5, roundness, rounded ? 1 : 0).
#include <memory>
#include <vector>

#include "effects/post_parameter.h"
#include "platform/math/vec.h"
#include "platform/render/post_effect.h"

namespace spire {

struct desaturateEdges {
  PostParameter<float> radius = 0.5f;
  PostParameter<Rgba> color = Rgba{0, 0, 0, 1};
  PostParameter<float> smoothness = 0.2f;
  PostParameter<float> roundness = 1.0f;
  PostParameter<bool> rounded = false;
  void overrideWith(const desaturateEdges& o);
  Vec4 packedSettings() const;
};

class desaturateRenderer : public PostEffectOf<desaturateRenderer> {
 public:
  desaturateRenderer() : PostEffectOf("Hidden/desaturate") {}
  desaturateEdges settings;
  std::vector<std::shared_ptr<const desaturateEdges>> profiles;
  bool prepare(const Camera& camera, World& world) override;
};

}  // namespace spire
