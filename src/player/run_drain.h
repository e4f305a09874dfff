#pragma once
// Something under the player that changes its run speed while it stands there (a treadmill). The
// player asks it, every frame it is grounded, for the factor on its run speed; what sits under
// the player registers itself with PlayerMovement::setTreadMill and clears itself when the
// player leaves.
#include "platform/core/component.h"

namespace spire {

class runDrain : public Component {
 public:
  // The factor on the run speed of the player whose transform this is (1: no effect).
  virtual float drainAmount(Transform& player) = 0;
};

}  // namespace spire
