#include "hazards/key_door.h"

#include "core/sound_cues.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace spire {

void keyDoor::onTriggerEnter(Collider2D& other) {
  // The player's two colliders both enter: the second must not spend another key.
  if (opened || !other.object().compareTag("Player")) return;
  auto* powerups = other.object().getComponent<PlayerPowerups>();
  if (!powerups || !powerups->useFollower(keyType)) return;
  opened = true;
  if (SceneObject* tmpl = explosion.get()) {
    const Vec3 at = transform().position();
    const float spread = tmpl->transform().localScale().x;
    for (int i = 0; i < explosionAmount; ++i) {
      SceneObject& e = world().instantiate(*tmpl, at + world().random().insideUnitSphere() * spread, Quat::identity(),
                                           object().parent());
      e.setActive(true);
      world().destroy(e, explosionLife);
    }
  }
  soundCues::playSound(world(), "door open");
  world().destroy(object());
}

}  // namespace spire
