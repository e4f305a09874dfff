#pragma once
// Depth fog for a camera: every time the camera renders, the picture is drawn through the fog
// shader with the view's far-plane corners, so each pixel's depth turns into a distance along its
// own ray and distant things fade into the fog colour. The camera keeps its depth readable for it.
// The corners go to "_FrustumCorners" in the order 0, 3, 1, 2: bottom-left, bottom-right,
// top-left, top-right, as the shader interpolates them across the screen.
#include <array>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/matrix.h"
#include "platform/render/post_effect.h"

namespace spire {

class Camera;
class Material;

class DeferredFogEffect : public Behaviour<DeferredFogEffect> {
 public:
  std::string deferredFog = "Hidden/DeferredFog";  // the shader
  Rgba fogColor{0.55f, 0.62f, 0.72f, 1};
  float fogDensity = 0.01f;   // per world unit
  float fogStart = 0;          // no fog nearer than this
  Material* fogMaterial = nullptr;  // created on first use
  Ref<Camera> deferredCamera;       // the camera it sits on
  std::array<Vec3, 4> frustumCorners{};
  std::array<Vec4, 4> vectorArray{};

  DeferredFogEffect() = default;
  DeferredFogEffect(const DeferredFogEffect& o);

  void onEnable() override;
  void onDisable() override;
  // One render's work: corners and parameters onto the material.
  void OnRenderImage(const Camera& camera);

 private:
  class Pass;
  std::shared_ptr<PostEffect> pass_;
};

}  // namespace spire
