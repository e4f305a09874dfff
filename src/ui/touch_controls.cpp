#include "ui/touch_controls.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/selectable.h"
#include "platform/web/browser.h"

namespace spire {

namespace {
void hold(bool right, bool down) {
  if (auto* gm = gameManager::self.get()) {
    if (down) gm->playerButtonDown(right);
    else gm->playerButtonUp(right);
  }
}
}  // namespace

void touchControls::start() {
  if (!wired_) {
    wired_ = true;
    for (bool isRight : {false, true}) {
      Button* b = (isRight ? right : left).get();
      if (!b) continue;
      b->onPress.add([isRight] { hold(isRight, true); });
      b->onRelease.add([isRight] { hold(isRight, false); });
    }
  }
  show(touchDevice || browser::touchScreen());
}

void touchControls::update(float) {
  if (shown_) return;
  if (!InputSystem::of(world()).touches().empty()) show(true);
}

void touchControls::show(bool on) {
  shown_ = on;
  if (auto* b = buttons.get()) b->setActive(on);
}

}  // namespace spire
