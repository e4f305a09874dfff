#pragma once
// A pinball bumper: throws the player who touches it with a fixed force. Mirroring the bumper
// (a negative x or y scale) mirrors the throw.
//
// Runs: start() reads the mirroring from the overall scale (a map's copy is mirrored after it is
// made); the contact message throws.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class pinballBumper : public Behaviour<pinballBumper> {
 public:
  Vec2 force{30, 30};
  Vec2 dir{1, 1};  // the signs of the overall scale, set before the first frame
  int hits = 0;    // throws so far, for the control port

  void start() override;
  void onContactBegin(const Collision2D& contact) override;
};

}  // namespace spire
