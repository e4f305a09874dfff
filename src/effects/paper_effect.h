#pragma once
// The paper look: the picture multiplied by a paper texture with grain, with an optional soft bloom
// and a colour filter. Settings are what a scene's profile holds; the renderer passes the blended
// values to "Hidden/Custom/paperEffect" every time its camera renders.
#include <memory>
#include <vector>

#include "effects/post_parameter.h"
#include "platform/math/vec.h"
#include "platform/render/post_effect.h"

namespace spire {

class Texture;

struct paperEffect {
  PostParameter<float> value = 0.5f;
  PostParameter<float> Size = 0.5f;
  PostParameter<float> Opacity = 0.5f;
  PostParameter<std::shared_ptr<Texture>> paperTexture;
  PostParameter<Vec4> filter = Vec4{0, 0, 0, 0};
  PostParameter<float> bloomRadius = 20.0f;
  PostParameter<float> bloomOpacity = 0.5f;
  void overrideWith(const paperEffect& o);
};

class paperEffectRenderer : public PostEffectOf<paperEffectRenderer> {
 public:
  paperEffectRenderer() : PostEffectOf("Hidden/Custom/paperEffect") {}
  paperEffect settings;
  std::vector<std::shared_ptr<const paperEffect>> profiles;
  bool prepare(const Camera& camera, World& world) override;
};

// The shipped paper texture (assets/images/paper.png), loaded once.
std::shared_ptr<Texture> defaultPaperTexture();

}  // namespace spire
