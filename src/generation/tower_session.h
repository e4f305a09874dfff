#pragma once
// The tower generation's part of a world's session: the HUD's climbable height the walls worked
// out last, in world units.
#include "platform/core/session.h"

namespace spire {

class towerSession : public SessionPart<towerSession> {
 public:
  float hudMaxHeight = 0;
};

}  // namespace spire
