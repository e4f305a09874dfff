#pragma once
// The light around the player. After every frame's updates it sends the light's screen
// position, radius (pulsing slightly) and softness as "_lightingSettings", with "_lightDir",
// "_shadowColor" and "_depthColor" for the lit wall shaders. Five seconds into a level it turns
// the wipe colour black, so leaving a level closes to black from then on. blackout() darkens
// the lit world behind an opened menu until the next late update.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"
#include "platform/render/matrix.h"

namespace spire {

class lightingSettings : public Behaviour<lightingSettings> {
 public:
  static inline SelfRef<lightingSettings> self;

  Ref<SceneObject> lightTarget;  // unset: the object tagged "Player"
  bool enableLighting = true;
  bool lightingEnabled = true;
  Vec3 lightDirection{1, 1, 0};
  float lightRadius = 0.95f;   // in half screen widths
  float lightSmoothing = 0.4f;
  Rgba shadowColor = Rgba::black();
  Rgba depthColor = Rgba::white();
  Vec4 pos;  // screen pixels of the light target; the screen centre until it is found

  void start() override;
  void lateUpdate(float dt) override;
  void toggleLighting() { lightingEnabled = !lightingEnabled; }
  void blackWipe();
  static void blackout();
  // The "_lightingSettings" vector for a light at `pixel` on a screen of `screen` pixels.
  Vec4 settingsVector(Vec2 screen, double timeSinceStart) const;
};

}  // namespace spire
