#include "generation/treasure_item.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace spire {

void treasureItem::onTriggerEnter(Collider2D& other) {
  if (taken_ || !other.object().compareTag("Player")) return;
  taken_ = true;
  const Vec3 jitter = world().random().insideUnitSphere() * 0.25f;
  const Vec3 p = transform().position();
  const Vec2 point{p.x + jitter.x, p.y + jitter.y};
  gameManager::addScore(score, point);
  world().destroy(object());
}

}  // namespace spire
