#pragma once
// Post-processing: an ordered stack of effects on a camera (Camera::postEffects). Each effect
// is a named shader drawing a full-screen triangle from the source image to the destination
// with the effect's parameters (`sheet`); the first effect reads the camera's picture, the last
// one writes the camera's target. The source image is bound as "_MainTex" (texel size in
// "_MainTex_TexelSize") and the destination is not cleared first.
//
// Derive from PostEffectOf<YourEffect> to set parameters every time the camera renders:
//   struct Grayscale : PostEffectOf<Grayscale> {
//     float blend = 0.5f;
//     Grayscale() : PostEffectOf("Hidden/Custom/Grayscale") {}
//     bool prepare(const Camera&, World&) override { sheet.setFloat("_Blend", blend); return true; }
//   };
#include <memory>
#include <string>

#include "platform/render/material.h"

namespace spire {

class Camera;
class World;

class PostEffect {
 public:
  explicit PostEffect(std::string shader = "Hidden/Blit") : sheet(std::move(shader)) {}
  virtual ~PostEffect() = default;

  bool enabled = true;
  // On a camera that draws to the screen: applied to the finished screen, over the UI's overlay
  // too (a scene-change wipe covers the menus as well). On a camera with a target texture it is
  // one more effect of its stack.
  bool overScreen = false;
  // The shader (sheet.shader) and its parameters.
  Material sheet;

  // Called each time the camera renders with this effect, before drawing. Return false to pass
  // the image through unchanged this time.
  virtual bool prepare(const Camera& camera, World& world) { return true; }
  virtual std::shared_ptr<PostEffect> clone() const { return std::make_shared<PostEffect>(*this); }
};

template <class Derived>
class PostEffectOf : public PostEffect {
 public:
  using PostEffect::PostEffect;
  std::shared_ptr<PostEffect> clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace spire
