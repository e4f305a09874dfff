#include "story/skip_cutscene.h"

#include <algorithm>

#include "core/game_constants.h"
#include "platform/core/scene_object.h"
#include "platform/core/timeline_player.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphics.h"

namespace spire {

void skipCutscene::update(float dt) {
  // Only a playing sequence is skipped: before it starts the same two controls still walk the
  // player, and a press then must not throw the sequence away unseen.
  TimelinePlayer* d = director.get();
  if (d && d->playing && !skipping) {
    InputSystem& input = InputSystem::of(world());
    // Both controls in one frame skip once: skip() ignores the second.
    if (input.getButtonDown(buttonNames::pressLeft)) skip();
    if (input.getButtonDown(buttonNames::pressRight)) skip();
  }
  if (skipping && transitionSpeed > 0)
    if (Graphic* g = transitionImage.get()) g->color.a = std::max(0.0f, g->color.a - dt / transitionSpeed);
}

void skipCutscene::skip() {
  if (skipping) return;
  skipping = true;
  if (TimelinePlayer* d = director.get()) d->skipToEnd();
  if (Graphic* g = transitionImage.get()) {
    g->setEnabled(true);
    g->object().setActive(true);
    world().destroy(g->object(), transitionSpeed);
  }
  if (SceneObject* m = menu.get()) m->setActive(true);
  world().destroy(object(), transitionSpeed);
}

}  // namespace spire
