#pragma once
// A two-strip film colour separation: each channel is darkened by the negative of another,
// balanced per channel, and mixed in by techniAmount ("Hidden/Custom/Technicolor").
#include <memory>
#include <vector>

#include "effects/post_parameter.h"
#include "platform/render/post_effect.h"

namespace spire {

struct Technicolor {
  PostParameter<float> techniAmount = 0.5f;
  PostParameter<int> techniPower = 0;
  PostParameter<float> redNegativeAmount = 0.5f;
  PostParameter<float> greenNegativeAmount = 0.5f;
  PostParameter<float> blueNegativeAmount = 0.5f;
  void overrideWith(const Technicolor& o);
};

class TechnicolorRenderer : public PostEffectOf<TechnicolorRenderer> {
 public:
  TechnicolorRenderer() : PostEffectOf("Hidden/Custom/Technicolor") {}
  Technicolor settings;
  std::vector<std::shared_ptr<const Technicolor>> profiles;
  bool prepare(const Camera& camera, World& world) override;
};

}  // namespace spire
