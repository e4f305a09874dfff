#pragma once
// Smooths pixel art at twice its pixel size ("Hidden/Custom/2xBR"): staircase edges between two
// colours are filled along the edge's direction, flat areas are left alone; `Size` scales it.
#include <memory>
#include <vector>

#include "effects/post_parameter.h"
#include "platform/render/post_effect.h"

namespace spire {

struct BR2x {
  PostParameter<float> Size = 0.5f;
  void overrideWith(const BR2x& o) { Size.takeIfOverridden(o.Size); }
};

class BR2xRenderer : public PostEffectOf<BR2xRenderer> {
 public:
  BR2xRenderer() : PostEffectOf("Hidden/Custom/2xBR") {}
  BR2x settings;
  std::vector<std::shared_ptr<const BR2x>> profiles;
  bool prepare(const Camera&, World&) override {
    sheet.setFloat("_size", blendProfiles(settings, profiles).Size);
    return true;
  }
};

}  // namespace spire
