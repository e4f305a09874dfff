/*
 * Each frame turns the wired treadmill's energy into a door position, measured from the place
 * taken at start, so movement never accumulates error.
 */
#include "hazards/powered_door.h"

#include "hazards/tread_mill.h"
#include "platform/core/scene_object.h"
#include "platform/math/mathf.h"

#include <vector>

namespace spire {

void poweredDoor::start() {
  originalPos = transform().position();
  if (conveyor) return;
  // Placed from a map, a door is wired to the nearest treadmill beside it.
  SceneObject* parent = object().parent();
  float best = 0;
  for (treadMill* m : parent ? parent->getComponentsInChildren<treadMill>() : std::vector<treadMill*>{}) {
    float d = Vec3::distance(m->transform().position(), originalPos);
    // The first treadmill is taken whatever its distance, since `best` starts at 0; on a tie the
    // earlier one stays.
    if (!conveyor || d < best) {
      conveyor = Ref<treadMill>(m);
      best = d;
    }
  }
}

void poweredDoor::update(float) {
  auto* mill = conveyor.get();
  if (!mill) return;
  // The curve is read at the raw energy, not at the share of maxEnergy; with the default line,
  // energy 0.5 places the door 2 units up.
  openness = mathf::clamp01(openingCurve.evaluate(mill->energy));
  transform().setPosition(originalPos + Vec3(openOffset, 0) * openness);
}

}  // namespace spire
