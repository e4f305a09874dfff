#pragma once
// The paper look without bloom or filter, for scenes that need the cheaper pass (menus, phones):
// "Hidden/Custom/paperEffectLite" with the same paper values as paperEffect.
#include <memory>
#include <vector>

#include "effects/post_parameter.h"
#include "platform/render/material.h"
#include "platform/render/post_effect.h"

namespace spire {

class Texture;

struct paperEffectLite {
  PostParameter<float> value = 0.5f;
  PostParameter<float> Size = 0.5f;
  PostParameter<float> Opacity = 0.5f;
  PostParameter<std::shared_ptr<Texture>> paperTexture;
  void overrideWith(const paperEffectLite& o);
};

// The paper values both paper renderers pass under the same names.
void setPaperSheet(Material& sheet, float value, float size, float opacity, std::shared_ptr<Texture> paper);

class paperEffectLiteRenderer : public PostEffectOf<paperEffectLiteRenderer> {
 public:
  paperEffectLiteRenderer() : PostEffectOf("Hidden/Custom/paperEffectLite") {}
  paperEffectLite settings;
  std::vector<std::shared_ptr<const paperEffectLite>> profiles;
  bool prepare(const Camera& camera, World& world) override;
};

}  // namespace spire
