/*
 * Follows a target on screen and passes the light's state to the shaders as globals. start()
 * registers the instance and places the light at the screen centre; lateUpdate() then projects the
 * target through the main camera into pos, which settingsVector() turns from pixels into fractions
 * of the screen.
 */
#include "view/lighting_settings.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace spire {

namespace {
Vec2 screenOf(World& w) {
  auto* rs = w.system<RenderSystem>();
  return rs ? rs->screenSize() : RenderSystem::defaultScreenSize();
}
}  // namespace

void lightingSettings::start() {
  claimLatest(self, this);
  lightingEnabled = enableLighting;
  Vec2 s = screenOf(world());
  pos = {std::floor(s.x / 2), std::floor(s.y / 2), 0, 0};
  // The callback holds a Ref and checks it, because the object may be gone before the five seconds
  // are up.
  invoke("blackWipe", 5, [r = Ref<lightingSettings>(this)] {
    if (auto* l = r.get()) l->blackWipe();
  });
}

Vec4 lightingSettings::settingsVector(Vec2 screen, double t) const {
  // Switched off, a radius of 0.95 becomes -950, which the pulse of at most 0.03125 cannot bring
  // back above zero. The pulse repeats about every 3.14 seconds.
  float radius = lightRadius * (lightingEnabled ? 1.0f : -1000.0f) + float(std::sin(2 * t)) * 0.03125f;
  return {pos.x / screen.x, pos.y / screen.y, radius, lightSmoothing};
}

void lightingSettings::lateUpdate(float) {
  Camera* cam = Camera::main(world());
  if (SceneObject* t = lightTarget.get(); t && cam) {
    Vec3 p = cam->worldToScreenPoint(t->transform().position());
    pos = {p.x, p.y, p.z, 0};
  } else if (SceneObject* p = world().findWithTag("Player")) {
    // The found target is first projected in the next late update; this one still sends the old
    // pos.
    lightTarget = Ref<SceneObject>(p);
  }
  ShaderGlobals& g = RenderSystem::globals();
  g.setColor("_depthColor", depthColor);
  g.setColor("_shadowColor", shadowColor);
  g.setVector("_lightDir", {lightDirection.x, lightDirection.y, lightDirection.z, 0});
  g.setVector("_lightingSettings", settingsVector(screenOf(world()), world().time().time));
}

void lightingSettings::blackWipe() { RenderSystem::globals().setColor("_transitionColor", Rgba::black()); }

void lightingSettings::blackout() { RenderSystem::globals().setVector("_lightingSettings", {0, 0, 0, 2}); }

}  // namespace spire
