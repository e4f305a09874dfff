#include "ui/block_button_rotator.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/math/mathf.h"

namespace spire {

float blockButtonRotator::speedAt(float angleDeg, Vec2 speed, float fastCutOff, float fastTransition) {
  float a = std::fmod(angleDeg, 360.f);
  if (a > 180) a -= 360;
  else if (a <= -180) a += 360;
  // A zero-width blend is a hard switch at the cut-off.
  float t = fastTransition != 0 ? (std::abs(a) - fastCutOff) / fastTransition
                                : (std::abs(a) > fastCutOff ? 1.f : 0.f);
  return mathf::lerp(speed.x, speed.y, t);
}

void blockButtonRotator::update(float dt) {
  float speed = speedAt(transform().eulerAngles().y, rotationSpeed, fastCutOff, fastTransition);
  transform().rotate({0, speed * dt, 0});
}

}  // namespace spire
