#pragma once
// The player's side of portals and side levels: it spins the player into a portal it touched,
// ends the spin once the level manager has placed it, and on being placed anew resets what
// follows the player (trail, camera rig, a pause before the next input). Listens to the side
// levels' signals from creation to destruction.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class PlayerAnimator;
class PlayerMovement;

class sideLevelPlayer : public Behaviour<sideLevelPlayer> {
 public:
  Ref<PlayerMovement> movement;  // found on this object on creation when not set
  Ref<PlayerAnimator> animator;

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace spire
