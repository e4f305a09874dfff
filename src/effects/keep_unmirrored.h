#pragma once
// Keeps a child readable the right way round: after every frame's updates it flips its own x
// scale whenever a parent's mirroring (a player facing left) would show it back to front. For
// texts and banners that ride on a turning object.
#include "platform/core/component.h"

namespace spire {

class keepUnmirrored : public Behaviour<keepUnmirrored> {
 public:
  void lateUpdate(float dt) override;
};

}  // namespace spire
