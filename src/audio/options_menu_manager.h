#pragma once
// The options screen: the stored on/off settings as switches and the two volumes as sliders.
// Opening shows the stored record; sliders act on the sound at once, switches only when saved.
// Closing without saving puts the stored volumes back, so the game never plays at a volume the
// next start would forget. Reset replaces the whole record (story progress too) with a new one and forgets the world map's
// finished locations.
// Runs: only through its buttons (activateMenu, saveSettings, resetSaveFile); no per-frame work.
#include <vector>

#include "core/save_game_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class SceneObject;
class blockMenu;
class onOffSwitch;
class volumeSetting;

class optionsMenuManager : public Behaviour<optionsMenuManager> {
 public:
  struct toggleOption {
    Ref<onOffSwitch> button;
    gameSettings setting = gameSettings::None;
  };

  std::vector<Ref<SceneObject>> optionObjects;  // shown while open
  std::vector<Ref<SceneObject>> otherObjects;   // hidden while open
  Ref<blockMenu> optionsMenu;
  std::vector<toggleOption> toggles;
  std::vector<Ref<volumeSetting>> volumes;

  void activateMenu(bool on);
  void loadSettings();
  void saveSettings();
  void resetSaveFile();
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace spire
