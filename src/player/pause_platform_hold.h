#pragma once
// Put on a pause platform by the player when it comes to stand on one (and is parented to it):
// when the platform is hidden or destroyed, as a streamed tile copy is, it moves the player back
// to the scene root first, so the player is neither hidden nor destroyed with it.
//
// Runs: onDisable and onDestroy only; an object's own hooks run before its children's.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class PlayerMovement;

class pausePlatformHold : public Behaviour<pausePlatformHold> {
 public:
  Ref<PlayerMovement> player;

  void onDisable() override;
  void onDestroy() override;
};

}  // namespace spire
