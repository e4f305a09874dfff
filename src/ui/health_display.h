#pragma once
// The player's hearts: one image per slot (slot i is filled while health >= i, so health -1 shows
// none), or in number mode slot 0 beside "{health} X" once health reaches the slot count. Hidden
// at the start; every later change shows it for 8 s ("hide" is a scheduled call by name).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace spire {

class Image;
class UiText;
class UiTween;
class SceneObject;

class healthDisplay : public Behaviour<healthDisplay> {
 public:
  std::vector<Ref<Image>> hearts;  // slot 0 first
  Ref<UiText> number;
  Sprite heartFilled, heartEmpty;
  Ref<UiTween> animation;
  Ref<SceneObject> display;  // what show/hide switch; this object when not set
  bool numberDisplay = false;
  bool isVisible = false;
  bool hideOnStart = true;
  static constexpr float kShowSeconds = 8;

  void init(int currentHealth, int maxHealth);
  void updateHealth(int newHealth);
  void show();
  void hide();
  void setNumberDisplay(bool on);

 private:
  SceneObject& displayObject() const;
};

}  // namespace spire
