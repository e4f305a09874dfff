#pragma once
// A quick checkpoint: a trigger area that moves the player who enters it to a fixed spot (its
// own position plus `checkpoint`), a short cut back to the start of a hard stretch. It logs a
// line for whatever enters, and moves only the player.
//
// Runs: the trigger message only.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class quickCheckpoint : public Behaviour<quickCheckpoint> {
 public:
  Vec3 checkpoint{0, 0, 0};  // offset from the checkpoint's own position
  int uses = 0;              // players moved so far, for the control port

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace spire
