#include "view/set_tower_radius.h"

#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace spire {

void setTowerRadius::start() {
  // One noise offset per run of registered towers: a scene change that keeps one alive keeps
  // the pattern still.
  if (!self.get()) RenderSystem::globals().setFloat("_noiseOffset", world().random().value() * 1000);
  claimLatest(self, this);
  bendingIsEnabled = enableBending;
}

void setTowerRadius::lateUpdate(float) {
  ShaderGlobals& g = RenderSystem::globals();
  g.setInt("_EnableBending", bendingIsEnabled ? 1 : 0);
  g.setFloat("_Radius", Radius);
  g.setFloat("_Slope", Slope);
  g.setFloat("_Slope2", Slope2);
  g.setFloat("_BackgroundDepth", backgroundDepth);
}

}  // namespace spire
