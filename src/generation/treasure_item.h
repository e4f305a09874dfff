#pragma once
// On a treasure object: when the player's collider enters its trigger, the score goes to the
// level rules and the treasure is gone.
#include <cstdint>

#include "platform/core/component.h"

namespace spire {

class treasureItem : public Behaviour<treasureItem> {
 public:
  int32_t score = 1;
  void onTriggerEnter(Collider2D& other) override;

 private:
  bool taken_ = false;  // two of the player's colliders can enter in one step
};

}  // namespace spire
