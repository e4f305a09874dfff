/*
 * Taking a treasure runs once: taken_ is set before anything else happens, then the score is added
 * at a slightly scattered point, the effect is started and the treasure destroyed.
 */
#include "generation/treasure_item.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace spire {

void treasureItem::onTriggerEnter(Collider2D& other) {
  if (taken_ || !other.object().compareTag("Player")) return;
  taken_ = true;
  const Vec3 jitter = world().random().insideUnitSphere() * 0.25f;
  const Vec3 p = transform().position();
  const Vec2 point{p.x + jitter.x, p.y + jitter.y};
  gameManager::addScore(score, point);
  if (const SceneObject* t = sparkle.get()) {
    // Created without a parent, so it outlives the treasure destroyed below.
    SceneObject& s = world().instantiate(*t, nullptr);
    s.transform().setPosition({p.x, p.y, p.z - 0.5f});
    // Gone once its last particle has lived.
    float life = 1;
    // A copy without a particle system goes after one second.
    if (auto* ps = s.getComponentInChildren<ParticleSystem>(true)) life = ps->duration + ps->startLifetime.evaluate(1.0f);
    world().destroy(s, life);
  }
  world().destroy(object());
}

}  // namespace spire
