#pragma once
// The HUD's part of a world's session: the tower's usable height as its walls last told it.
#include "platform/core/session.h"

namespace spire {

class hudSession : public SessionPart<hudSession> {
 public:
  float maxHeight = 0;
};

}  // namespace spire
