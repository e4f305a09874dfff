/*
 * Draws health as hearts or as a number and limits how long the display stays up. updateHealth
 * sets the sprites and the text, picks the mode through setNumberDisplay, then hides on its first
 * call and shows on later ones. show schedules the next hide.
 */
#include "ui/health_display.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/tween.h"

namespace spire {

SceneObject& healthDisplay::displayObject() const {
  if (auto* d = display.get()) return *d;
  return object();
}

void healthDisplay::init(int, int maxHealth) {
  // Slots count from 0 and the limit is included, so a maxHealth of 3 leaves slots 0 to 3 active.
  for (size_t i = 0; i < hearts.size(); ++i)
    if (auto* h = hearts[i].get()) h->object().setActive(int(i) <= maxHealth);
}

void healthDisplay::updateHealth(int newHealth) {
  for (size_t i = 0; i < hearts.size(); ++i)
    if (auto* h = hearts[i].get()) h->sprite = newHealth < int(i) ? heartEmpty : heartFilled;
  if (auto* n = number.get()) n->text = std::to_string(newHealth) + " X";
  setNumberDisplay(newHealth >= int(hearts.size()));
  // hide() clears hideOnStart, so unless show() has expired earlier, only the first update takes
  // this branch.
  if (hideOnStart) hide();
  else show();
}

void healthDisplay::setNumberDisplay(bool on) {
  // Going on with an unchanged `false` would switch on slots that init had turned off.
  if (numberDisplay == on) return;
  numberDisplay = on;
  if (auto* n = number.get()) n->object().setActive(on);
  for (size_t i = 1; i < hearts.size(); ++i)
    if (auto* h = hearts[i].get()) h->object().setActive(!on);
}

void healthDisplay::show() {
  if (!isVisible)
    if (auto* a = animation.get()) a->setOpen(true);
  displayObject().setActive(true);
  isVisible = true;
  // Drops the pending hide, so the full time counts from the latest change.
  cancelInvoke();
  Ref<healthDisplay> me(this);
  invoke("hide", kShowSeconds, [me] {
    if (auto* d = me.get()) d->hide();
  });
}

void healthDisplay::hide() {
  isVisible = false;
  hideOnStart = false;
  displayObject().setActive(false);
  if (auto* a = animation.get()) a->setOpen(false, true);
}

}  // namespace spire
