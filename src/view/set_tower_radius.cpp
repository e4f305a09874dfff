#include "view/set_tower_radius.h"

#include "core/side_level_events.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace spire {

void setTowerRadius::onCreate() {
  const Ref<setTowerRadius> me(this);
  sideLevelEvents::of(world()).sideLevelOpened.add(this, [me](bool open) {
    if (setTowerRadius* t = me.get(); t && self.get() == t) t->enableBending = !open;
  });
}

void setTowerRadius::onDestroy() {
  if (auto* events = world().system<sideLevelEvents>()) events->sideLevelOpened.remove(this);
  // The globals outlive the scene: without this, the world map or menu after a tower is drawn
  // bent round the tower's cylinder. A newer tower that took over keeps its own bending.
  if (self.get() == this) RenderSystem::globals().setInt("_EnableBending", 0);
}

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
