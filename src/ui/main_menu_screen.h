#pragma once
// The main menu's own screen: it logs the scene's start, brings the menu wall in with the first
// button chosen (so Submit works at once and a pointer can tap any button), and gives keyboard
// and gamepad the same first button again when the player comes back from the options.
// Runs: start() shows the wall; the rest is called by the menu's buttons.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class blockMenu;

class mainMenuScreen : public Behaviour<mainMenuScreen> {
 public:
  Ref<blockMenu> menu;
  std::string projectPage = "https://github.com/spire-game/spire";  // opened by the menu's link

  void start() override;
  // Chooses the first button of `m` for keyboard and gamepad.
  static void selectFirstButton(blockMenu& m);
};

}  // namespace spire
