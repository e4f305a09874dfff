#pragma once
// The player's part of a world's session: the two inputs as held, which the on-screen input
// indicators read across scenes. PlayerMovement::holdingLeft and ::holdingRight forward here,
// so a rehearsal world's player never moves the game's.
#include "platform/core/session.h"

namespace spire {

class playerSession : public SessionPart<playerSession> {
 public:
  bool holdingLeft = false;
  bool holdingRight = false;
  bool enteringPortal = false;  // the animator's portal entry runs (PlayerAnimator::enteringPortal)
};

}  // namespace spire
