/*
 * Raises a score popup and scales it along a curve until its timed destruction.
 */
#include "ui/score_object.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {

void scoreObject::start() { world().destroy(object(), time); }

void scoreObject::update(float dt) {
  timer += dt;
  Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x, p.y + speed * dt, p.z});
  // Timer 0.5 of time 2 reads the curve at 0.25; a `time` of 0 reads it at 1 and avoids the
  // division.
  float s = curve.evaluate(time > 0 ? timer / time : 1);
  transform().setLocalScale({s, s, s});
}

}  // namespace spire
