#include "ui/on_off_switch.h"

#include "platform/core/log.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tween.h"

namespace spire {

bool onOffSwitch::isOn() const {
  auto* t = onTrigger.get();
  return t && t->isOpen();
}

void onOffSwitch::toggleSwitch(bool on) {
  wire();  // code may switch it before its panel was ever shown
  if (isOn() == on) return;
  Button* b = (on ? onButton : offButton).get();
  if (!b) {
    debugLog::error("onOffSwitch: switch has no button for that side");
    return;
  }
  // click() refuses a button that takes no input (hidden panel); the switch must still follow.
  b->onClick.invoke();
}

void onOffSwitch::onCreate() { wire(); }

void onOffSwitch::wire() {
  // Wired here rather than in the scene so that every copy of a switch works the same way; keyed
  // by the switch, so wiring twice adds nothing.
  for (bool open : {true, false})
    if (auto* b = (open ? onButton : offButton).get())
      b->onClick.add(this, [trigger = onTrigger, open] {
        if (auto* t = trigger.get()) t->setOpen(open);
      });
}

void onOffSwitch::onDestroy() {
  if (auto* b = onButton.get()) b->onClick.remove(this);
  if (auto* b = offButton.get()) b->onClick.remove(this);
}

}  // namespace spire
