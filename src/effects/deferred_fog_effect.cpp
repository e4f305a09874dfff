#include "effects/deferred_fog_effect.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace spire {

// The camera's stack entry: it hands each render to its component, and passes the picture
// through untouched once the component is gone.
class DeferredFogEffect::Pass : public PostEffectOf<Pass> {
 public:
  explicit Pass(const std::string& shader) : PostEffectOf(shader) {}
  Ref<DeferredFogEffect> owner;
  bool prepare(const Camera& camera, World&) override {
    auto* fog = owner.get();
    if (!fog || !fog->isActiveAndEnabled()) return false;
    fog->OnRenderImage(camera);
    return true;
  }
};

// A copy starts without its own pass; it makes one when it is enabled on its own camera.
DeferredFogEffect::DeferredFogEffect(const DeferredFogEffect& o)
    : Behaviour(o), deferredFog(o.deferredFog), fogColor(o.fogColor), fogDensity(o.fogDensity), fogStart(o.fogStart) {}

void DeferredFogEffect::onEnable() {
  Camera* cam = object().getComponent<Camera>();
  if (!cam) return;
  deferredCamera = Ref<Camera>(cam);
  cam->depthTextureMode = true;
  if (!pass_) {
    auto pass = std::make_shared<Pass>(deferredFog);
    pass->owner = Ref<DeferredFogEffect>(this);
    fogMaterial = &pass->sheet;
    pass_ = pass;
  }
  auto& stack = cam->postEffects;
  if (std::find(stack.begin(), stack.end(), pass_) == stack.end()) stack.insert(stack.begin(), pass_);
}

void DeferredFogEffect::onDisable() {
  if (auto* cam = deferredCamera.get()) {
    auto& stack = cam->postEffects;
    stack.erase(std::remove(stack.begin(), stack.end(), pass_), stack.end());
  }
}

void DeferredFogEffect::OnRenderImage(const Camera& camera) {
  Vec3 c[4];
  camera.calculateFrustumCorners({0, 0, 1, 1}, camera.farClipPlane, c);
  for (int i = 0; i < 4; ++i) frustumCorners[i] = c[i];
  const int order[4] = {0, 3, 1, 2};
  // Camera-space corners turned into world directions: the shader adds them to the camera's place.
  Matrix4x4 toWorld = camera.worldToCameraMatrix().inverse();
  for (int i = 0; i < 4; ++i) {
    Vec3 d = toWorld.multiplyVector(frustumCorners[order[i]]);
    vectorArray[i] = {d.x, d.y, d.z, 0};
  }
  if (!fogMaterial) return;
  fogMaterial->setVectorArray("_FrustumCorners", {vectorArray.begin(), vectorArray.end()});
  fogMaterial->setColor("_FogColor", fogColor);
  fogMaterial->setVector("_FogParams", {fogDensity, fogStart, camera.nearClipPlane, camera.farClipPlane});
  fogMaterial->setFloat("_Orthographic", camera.orthographic ? 1.0f : 0.0f);
}

}  // namespace spire
