#include "hazards/sand_bird_wing.h"

#include <cmath>

#include "platform/core/world.h"

namespace spire {

void sandBirdWing::start() { rest_ = transform().localRotation(); }

void sandBirdWing::update(float) {
  // A pose from the clock, not a turn added per frame: the extent cannot grow with the frame
  // rate, and a paused clock holds the wing where it is.
  angle_ = amplitude * static_cast<float>(std::sin(world().time().time * speed));
  transform().setLocalRotation(rest_ * Quat::euler(angle_, 0, 0));
}

}  // namespace spire
