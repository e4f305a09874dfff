#pragma once
// An on/off switch of the options screen: a tween whose opened state means on, and the two
// buttons whose clicks open or close it. Code switches it by clicking the right button, so
// whatever else the buttons do in the scene happens exactly as when the player presses them.
// Runs: onCreate() wires the two buttons to the tween; no per-frame work.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Button;
class UiTween;

class onOffSwitch : public Behaviour<onOffSwitch> {
 public:
  Ref<UiTween> onTrigger;
  Ref<Button> onButton, offButton;

  bool isOn() const;
  // Clicks onButton (on) or offButton (off) when the switch is the other way; else nothing.
  void toggleSwitch(bool on);

  void onCreate() override;
  void onDestroy() override;

 private:
  void wire();
};

}  // namespace spire
