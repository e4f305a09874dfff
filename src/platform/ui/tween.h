#pragma once
// Animates a UI element between a closed and an open state: position, scale and the alpha of
// its canvas group. Runs on unscaled time by default, so it works while the game is frozen.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/curve.h"
#include "platform/math/vec.h"

namespace spire {

class UiTween : public Behaviour<UiTween> {
 public:
  bool animatePosition = true, animateScale = false, animateAlpha = false;
  Vec2 closedPosition{0, 0}, openPosition{0, 0};  // anchored positions
  Vec3 closedScale{0, 0, 1}, openScale{1, 1, 1};
  float closedAlpha = 0, openAlpha = 1;
  float duration = 0.25f;  // seconds from one state to the other
  bool useUnscaledTime = true;
  bool startOpen = false;
  AnimationCurve curve = AnimationCurve::easeInOut(0, 0, 1, 1);
  Event<bool> onStateChanged;  // the target state changed (true: opening)

  // The state it is in or heading to.
  bool isOpen() const { return open_; }
  // 0 closed .. 1 open, where the animation is now.
  float progress() const { return t_; }
  void open() { setOpen(true); }
  void close() { setOpen(false); }
  void toggle() { setOpen(!open_); }
  void setOpen(bool on, bool instant = false);

  void start() override;
  void update(float dt) override;

 private:
  void apply();
  bool open_ = false;
  bool initialised_ = false;
  float t_ = 0;
};

}  // namespace spire
