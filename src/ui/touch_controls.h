#pragma once
// The two on-screen inputs of a phone: holding the left or right half of the screen (below the
// HUD) is holding that input (gameManager.playerButtonDown/Up); each finger holds its own half, so
// both at once work. Shown from the start on touch devices and touch-screen browsers; on a desktop
// they stay hidden until the first touch is seen, so mouse players are not shown halves they never use.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Button;
class SceneObject;

class touchControls : public Behaviour<touchControls> {
 public:
  Ref<Button> left, right;
  Ref<SceneObject> buttons;  // shown or hidden as a whole
  bool touchDevice = false;  // set where the platform is a phone

  void start() override;
  void update(float dt) override;
  bool shown() const { return shown_; }

 private:
  void show(bool on);
  bool shown_ = false;
  bool wired_ = false;
};

}  // namespace spire
