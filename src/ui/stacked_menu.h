#pragma once
// A menu of 3D button blocks stacked by a layout group, each with a random extra width, a small
// turn about the vertical axis and a random depth. Hidden, the blocks scatter to random places
// and turns; shown, they gather again one after another. The gathered places are captured from
// the layout at the first hide (and again after Reset). All animation runs on unscaled time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
class VerticalLayoutGroup;

class stackedMenu : public Behaviour<stackedMenu> {
 public:
  struct button {
    std::string name;
    bool enabled = true;       // a disabled button gets no block
    Vec2 customSize{0, 0};     // zero: blockSize
    Event<> buttonAction;
    Vec3 originalPos{0, 0, 0}; // gathered world position; zero: not captured yet
    Vec3 offsetPos{0, 0, 0};   // scattered world position
    Quat originalRot, offsetRot;
  };

  Vec2 blockSize{200, 90};
  Ref<SceneObject> buttonBlock;  // template: a rect with a button, a text field and a mesh child
  std::vector<button> buttons;   // top to bottom
  Vec2 randomRotation{0, 0};     // degrees
  Vec2 zOffset{0, 0};
  Vec2 xOffset{0, 0};
  Ref<VerticalLayoutGroup> layoutGroup;
  float animationOffset = 1;
  // The block of each button, by its index in `buttons` (none for disabled ones).
  std::map<size_t, Ref<SceneObject>> spawnedButtons;
  bool spawned = false;
  float transitionTime = 1;
  float timer = 0;
  AnimationCurve curve;

  void onCreate() override;
  void start() override;
  void spawnBlocks();
  void setButtonPos(button& b);
  void show();
  void hide();
  void showAnimation(bool on);
  void showInstant(bool on);
  void Reset();
  Routine show(bool on);

 private:
  SceneObject* blockOf(size_t i) const;
};

}  // namespace spire
