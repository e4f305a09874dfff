/*
 * Moves an object vertically on a sine wave around the position captured in start.
 */
#include "effects/sine_bounce.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace spire {

void sineBounce::start() {
  pos = transform().localPosition();
  Vec3 w = transform().position();
  offset = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
}

void sineBounce::update(float) {
  float y = amplitude * static_cast<float>(std::sin(world().time().time * frequency + offset));
  // Built from the stored rest position, so offsets never add up.
  transform().setLocalPosition(pos + Vec3{0, y, 0});
}

}  // namespace spire
