/*
 * Opens the main menu by animating its block wall in and then selecting a button on it.
 */
#include "ui/main_menu_screen.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "ui/block_menu.h"

namespace spire {

void mainMenuScreen::start() {
  debugLog::info("scene \"mainMenu\"");
  if (blockMenu* m = menu.get()) {
    m->showAnimation(true);
    selectFirstButton(*m);
  }
}

// Needs a UI system, a first block and a Button on that block or its children; if one is absent,
// the current selection stays.
void mainMenuScreen::selectFirstButton(blockMenu& m) {
  if (UiSystem* ui = m.world().system<UiSystem>())
    if (SceneObject* first = m.firstButton())
      if (auto* b = first->getComponentInChildren<Button>()) ui->select(b);
}

}  // namespace spire
