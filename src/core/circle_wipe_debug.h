#pragma once
// Debugging aid: every frame the wipe's target is this component's radius, to look at a wipe
// held half closed.
#include "platform/core/component.h"

namespace spire {

class circleWipeDebug : public Behaviour<circleWipeDebug> {
 public:
  float radius = 0.5f;
  void update(float dt) override;
};

}  // namespace spire
