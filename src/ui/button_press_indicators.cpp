/*
 * Copies PlayerMovement's two static hold flags into the left and right marks on each update, and
 * switches the whole object on or off by a saved flag. That flag is read at start and again on
 * each resume event. The subscription is keyed by the component, and onDestroy has to drop it.
 */
#include "ui/button_press_indicators.h"

#include "core/save_game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphics.h"
#include "player/player_movement.h"
#include "ui/menu_manager.h"

namespace spire {

void buttonPressIndicators::start() { readSetting(); }

void buttonPressIndicators::readSetting() {
  object().setActive(saveGameManager::hasFlag(gameSettings::buttonPressIndicator));
  // Keyed by this component: re-subscribing replaces nothing and adds no second call.
  menuManager::onResume.remove(this);
  menuManager::onResume.add(this, [me = Ref<buttonPressIndicators>(this)] {
    if (auto* m = me.get()) m->readSetting();
  });
}

void buttonPressIndicators::onDestroy() { menuManager::onResume.remove(this); }

void buttonPressIndicators::update(float) {
  auto show = [this](Ref<Image>& ref, bool down) {
    if (auto* img = ref.get()) {
      const std::optional<Sprite>& s = down ? held : notHeld;
      // An unset sprite leaves the image's current one alone, so the colour alone then tells held
      // from not held.
      if (s) img->sprite = s;
      img->color = down ? heldColor : notHeldColor;
    }
  };
  showingLeft = PlayerMovement::holdingLeft;
  showingRight = PlayerMovement::holdingRight;
  show(left, showingLeft);
  show(right, showingRight);
}

}  // namespace spire
