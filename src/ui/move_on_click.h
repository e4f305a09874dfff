#pragma once
// Sends a block to a stored place when its button is pressed. A block menu points each plain
// block at its hidden place, so a pressed block flies off the wall on its own.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class moveOnClick : public Behaviour<moveOnClick> {
 public:
  Vec3 target{0, 0, 0};  // local position

  void Move();
};

}  // namespace spire
