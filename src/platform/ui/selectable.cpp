/*
 * Carries out the state changes and events behind buttons and sliders. Pointer calls update the
 * press count first, then the widget reacts: a button fires its events, a slider turns the pointer
 * position into a value. Slider input ends in setValue, which limits the value, moves the fill and
 * handle, and notifies listeners. The press count also feeds applyTint, which picks the graphic's
 * colour.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace spire {

bool Selectable::acceptsInput() const {
  return interactable && isActiveAndEnabled() && groupAllowsInput(object());
}

void Selectable::applyTint(bool selected) {
  Graphic* g = targetGraphic.get();
  if (!g) g = object().getComponent<Graphic>();
  if (!g) return;
  // The order sets the priority: disabled beats pressed, and pressed beats selected.
  if (!interactable) g->tint = disabledColor;
  else if (isPressed()) g->tint = pressedColor;
  else if (selected) g->tint = selectedColor;
  else g->tint = normalColor;
}

void Button::click() {
  if (acceptsInput()) onClick.invoke();
}

void Button::pointerDown(Vec2 screen) {
  Selectable::pointerDown(screen);
  onPress.invoke();
}

void Button::pointerUp(Vec2 screen, bool inside) {
  // Read before the base call lowers the count, otherwise the last pointer's release would look
  // like no press at all.
  bool wasPressed = isPressed();
  Selectable::pointerUp(screen, inside);
  if (!wasPressed) return;
  // Runs before the click, so a listener that disables the button here also stops the click, as
  // click checks acceptsInput again.
  onRelease.invoke();
  // A click needs the release over the button while it still takes input.
  if (inside) click();
}

float Slider::clampValue(float v) const {
  // Sorted because minValue may be the larger one, and std::clamp needs its bounds in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and, being unequal to itself, count as a change on every
  // call.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  if (v == value_) return;
  value_ = v;
  // The fill and handle move before the event, so listeners see them at the new value.
  updateVisuals();
  onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits give 0 instead of a division by zero. Reversed limits still work: value 8 between
  // 10 and 0 gives 0.2.
  return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::updateVisuals() {
  // Clamped again because the limits are public and may have changed since the value was set.
  float t = std::clamp(normalizedValue(), 0.f, 1.f);
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [](Vec2& v, int a, float x) { (a ? v.y : v.x) = x; };
  if (RectTransform* f = fillRect.get()) {
    // Starts from the full parent and then pulls in one edge: at t = 0.3 a left-to-right fill
    // spans 0 to 0.3, a right-to-left one 0.7 to 1.
    f->anchorMin = {0, 0};
    f->anchorMax = {1, 1};
    set(reverse ? f->anchorMin : f->anchorMax, axis, reverse ? 1 - t : t);
    f->apply();
  }
  if (RectTransform* h = handleRect.get()) {
    float at = reverse ? 1 - t : t;
    // Both anchors meet at the value along the slider, so sizeDelta alone sets the handle's length
    // there, while across it the handle spans its parent.
    h->anchorMin = {0, 0};
    h->anchorMax = {1, 1};
    set(h->anchorMin, axis, at);
    set(h->anchorMax, axis, at);
    h->apply();
  }
}

void Slider::setFromScreen(Vec2 p) {
  // The value follows the pointer across the fill area (the fill's parent), else the slider.
  const RectTransform* area = nullptr;
  // The parent is measured, not the fill, because the fill's own rectangle changes with the value.
  if (RectTransform* f = fillRect.get())
    if (SceneObject* parent = f->object().parent()) area = parent->getComponent<RectTransform>();
  if (!area) area = object().getComponent<RectTransform>();
  if (!area) return;
  Rect r = area->screenRect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float len = vertical ? r.height : r.width;
  if (len <= 0) return;
  // A press at x = 150 on an area from 100 to 300 gives t = 0.25, which is 2 in a range of 0 to 8,
  // or 6 when reversed. Pointers beyond the ends stay at the limits.
  float t = std::clamp(((vertical ? p.y - r.y : p.x - r.x)) / len, 0.f, 1.f);
  setNormalizedValue(reverse ? 1 - t : t);
}

void Slider::pointerDown(Vec2 screen) {
  Selectable::pointerDown(screen);
  setFromScreen(screen);
}

void Slider::pointerDrag(Vec2 screen) { setFromScreen(screen); }

}  // namespace spire
