#pragma once
// A stand-alone height label: "height: Nm" from the target's position scaled by `meters`
// (x and y factors), every frame.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
class UiText;

class heightCounter : public Behaviour<heightCounter> {
 public:
  Vec2 meters{0.1f, 1};
  Ref<SceneObject> target;
  float height = 0;
  Ref<UiText> text;

  void update(float dt) override;
};

}  // namespace spire
