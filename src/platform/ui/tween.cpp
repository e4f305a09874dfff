/*
 * Moves one progress value between 0 and 1 and writes the blended position, scale and alpha from
 * it. setOpen only picks the target unless the change is instant; update walks t_ towards that
 * target, and apply turns t_ into visible values through the curve.
 */
#include "platform/ui/tween.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace spire {

void UiTween::setOpen(bool on, bool instant) {
  initialised_ = true;
  bool changed = on != open_;
  open_ = on;
  if (instant) {
    t_ = on ? 1.f : 0.f;
    apply();
  }
  if (changed) onStateChanged.invoke(on);
}

void UiTween::start() {
  if (initialised_) return;  // a state set before the first frame wins over startOpen
  open_ = startOpen;
  t_ = startOpen ? 1.f : 0.f;
  initialised_ = true;
  apply();
}

void UiTween::update(float dt) {
  float step = useUnscaledTime ? world().time().unscaledDeltaTime : dt;
  float target = open_ ? 1.f : 0.f;
  // The clamping below lands exactly on 0 or 1, so this comparison ends the animation.
  if (t_ == target) return;
  // With a duration of 0.25 s, a 0.05 s step moves t_ by 0.2; a duration of 0 or less finishes in
  // one step.
  float d = duration > 0 ? step / duration : 1.f;
  t_ = open_ ? std::min(1.f, t_ + d) : std::max(0.f, t_ - d);
  apply();
}

void UiTween::apply() {
  float k = curve.evaluate(t_);
  if (animatePosition)
    if (RectTransform* rt = object().getComponent<RectTransform>())
      rt->setAnchoredPosition(closedPosition + (openPosition - closedPosition) * k);
  if (animateScale) transform().setLocalScale(closedScale + (openScale - closedScale) * k);
  if (animateAlpha) {
    CanvasGroup* g = object().getComponent<CanvasGroup>();
    if (!g) g = &object().addComponent<CanvasGroup>();
    g->alpha = closedAlpha + (openAlpha - closedAlpha) * k;
  }
}

}  // namespace spire
