#pragma once
// Widgets the player works: buttons and sliders. They take the pointer through the UI system
// (press on their rectangle, drag, release) and keyboard or gamepad navigation (move between
// them, confirm to click).
#include <optional>

#include "platform/core/event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/rect.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace spire {

class Selectable : public Component {
 public:
  bool interactable = true;
  bool navigable = true;  // keyboard and gamepad navigation stops on it (the pointer works either way)
  Ref<Graphic> targetGraphic;  // tinted by state; none: the graphic on the same object
  Rgba normalColor = Rgba::white();
  Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
  Rgba selectedColor{0.96f, 0.96f, 0.96f, 1};
  Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressCount_ > 0; }
  // Interactable, active and enabled, and no group above locks it.
  bool acceptsInput() const;

  // Called by the UI system. `inside`: the pointer is over this widget at release.
  virtual void pointerDown(Vec2 screen) { ++pressCount_; }
  virtual void pointerDrag(Vec2 screen) {}
  virtual void pointerUp(Vec2 screen, bool inside) { if (pressCount_ > 0) --pressCount_; }
  virtual void submit() {}
  void applyTint(bool selected);
  // What outside tools (the control port) call the widget and the value it holds, if any.
  virtual const char* kind() const { return "selectable"; }
  virtual std::optional<float> currentValue() const { return std::nullopt; }

 protected:
  int pressCount_ = 0;  // pointers holding it (several touches may)
};

class Button : public Behaviour<Button, Selectable> {
 public:
  Event<> onPress;    // a pointer went down on it
  Event<> onRelease;  // that pointer came up, wherever it is
  Event<> onClick;    // released over it, or confirmed by navigation, or click()
  // Fires the click as if the player had pressed it, when the button takes input.
  void click();

  void pointerDown(Vec2 screen) override;
  void pointerUp(Vec2 screen, bool inside) override;
  void submit() override { click(); }
  const char* kind() const override { return "button"; }
};

class Slider : public Behaviour<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Event<float> onValueChanged;    // fires on every change, from the player or from code

  float value() const { return value_; }
  void setValue(float v);               // clamps (and rounds); notifies when it changed
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }
  // Moves the fill and handle to the value (the UI system calls it before drawing).
  void updateVisuals();

  void pointerDown(Vec2 screen) override;
  void pointerDrag(Vec2 screen) override;
  const char* kind() const override { return "slider"; }
  std::optional<float> currentValue() const override { return value_; }

 private:
  float clampValue(float v) const;
  void setFromScreen(Vec2 screen);
  float value_ = 0;
};

}  // namespace spire
