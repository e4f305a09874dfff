#include "hazards/quick_checkpoint.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider2d.h"

namespace spire {

void quickCheckpoint::onTriggerEnter(Collider2D& other) {
  debugLog::info("heckpoint yeah");
  SceneObject& o = other.object();
  if (!o.compareTag("Player")) return;
  const Vec3 to = transform().position() + checkpoint;
  // Only the place changes: the player keeps running (the controller's own setPosition would
  // stop it until the next input).
  o.transform().setPosition(to);
  ++uses;
}

}  // namespace spire
