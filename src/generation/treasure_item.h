#pragma once
// On a treasure object: when the player's collider enters its trigger, the score goes to the
// level rules, a copy of `sparkle` (a one-shot effect) plays where it stood, and the treasure is
// gone.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class treasureItem : public Behaviour<treasureItem> {
 public:
  int32_t score = 1;
  Ref<SceneObject> sparkle;  // unset: none
  void onTriggerEnter(Collider2D& other) override;

 private:
  bool taken_ = false;  // two of the player's colliders can enter in one step
};

}  // namespace spire
