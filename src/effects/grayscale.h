#pragma once
// Blends the picture toward its own luminance by `blend` ("Hidden/Custom/Grayscale"): 0 leaves
// it, 1 is fully grey.
#include <memory>
#include <vector>

#include "effects/post_parameter.h"
#include "platform/render/post_effect.h"

namespace spire {

struct Grayscale {
  PostParameter<float> blend = 0.5f;
  void overrideWith(const Grayscale& o) { blend.takeIfOverridden(o.blend); }
};

class GrayscaleRenderer : public PostEffectOf<GrayscaleRenderer> {
 public:
  GrayscaleRenderer() : PostEffectOf("Hidden/Custom/Grayscale") {}
  Grayscale settings;
  std::vector<std::shared_ptr<const Grayscale>> profiles;
  bool prepare(const Camera&, World&) override {
    sheet.setFloat("_Blend", blendProfiles(settings, profiles).blend);
    return true;
  }
};

}  // namespace spire
