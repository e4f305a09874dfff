#include "hazards/enemy_origin.h"

#include "hazards/creature_roster.h"
#include "hazards/enemy_base.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "player/player_movement.h"

namespace spire {

namespace {
constexpr int kPlacementTries = 10;
constexpr float kClearance = 0.5f;  // radius of the free spot a creature needs
}  // namespace

void enemyOrigin::onEnable() { world().getOrAddSystem<creatureRoster>().add(*this); }

void enemyOrigin::onDisable() {
  if (auto* r = world().system<creatureRoster>()) r->remove(*this);
}

void enemyOrigin::start() {
  if (!rigidbody) rigidbody = Ref<Rigidbody2D>(object().getComponent<Rigidbody2D>());
  if (!line) line = Ref<LineRenderer>(object().getComponent<LineRenderer>());
  const SceneObject* tmpl = enemyTemplate.get();
  if (!tmpl) {
    if (amount > 0) debugLog::error("A creature spawner has no creature template");
    return;
  }
  spawnedEnemies.reserve(static_cast<size_t>(amount > 0 ? amount : 0));
  for (int i = 0; i < amount; ++i) spawnOne(*tmpl);
}

void enemyOrigin::spawnOne(const SceneObject& tmpl) {
  SceneObject& copy = world().instantiate(tmpl, &object());
  copy.setActive(true);
  Vec3 s = copy.transform().localScale();
  copy.transform().setLocalScale({s.x * scale, s.y * scale, s.z * scale});

  const Vec3 at = transform().position();
  const LayerMask layers = physics2D::defaultQueryLayers(world());
  Random& random = world().random();
  Vec2 offset = random.insideUnitCircle() * spawnRadius;
  for (int tries = 1; tries <= kPlacementTries; ++tries) {
    if (!physics2D::overlapCircle(world(), Vec2{at.x, at.y} + offset, kClearance, layers)) break;
    // After the last rejected try, one more point is used as it falls.
    offset = random.insideUnitCircle() * spawnRadius;
  }
  copy.transform().translate({offset.x, offset.y, 0});

  if (auto* e = copy.getComponent<enemyBase>()) {
    e->tethered = true;
    spawnedEnemies.emplace_back(e);
  } else {
    debugLog::error("A creature spawner's template is not a creature");
  }
}

int enemyOrigin::tetheredCount() const {
  int n = 0;
  for (const Ref<enemyBase>& e : spawnedEnemies) n += e.alive() ? 1 : 0;
  return n;
}

void enemyOrigin::fixedUpdate(float) {
  LineRenderer* l = line.get();
  if (released || (l && !l->enabled())) return;
  for (size_t i = 0; i < spawnedEnemies.size(); ++i)
    if (!spawnedEnemies[i].alive()) {
      // One gone creature leaves the list per step, as the line is redrawn after.
      spawnedEnemies.erase(spawnedEnemies.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  if (!l) return;
  const size_t n = spawnedEnemies.size();
  // Out to each creature and back, twice over, ending at the spawner: 4n + 1 points.
  l->setPositionCount(static_cast<int>(4 * n + 1));
  const Vec3 home = transform().position();
  int k = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (const Ref<enemyBase>& e : spawnedEnemies) {
      l->setPosition(k++, home);
      l->setPosition(k++, e->transform().position());
    }
  l->setPosition(k, home);
}

void enemyOrigin::onContactBegin(const Collision2D& contact) {
  SceneObject& other = contact.object();
  // Once dropped it is only a block: touching it again kicks nothing.
  if (released || !other.compareTag("Player")) return;
  released = true;
  if (auto* player = other.getComponentInParent<PlayerMovement>()) player->startKick();
  if (auto* body = rigidbody.get()) body->setBodyType(BodyType2D::Dynamic);
  if (auto* l = line.get()) l->setEnabled(false);
  for (const Ref<enemyBase>& e : spawnedEnemies)
    if (auto* c = e.get()) {
      c->object().setParent(nullptr);
      c->kill();
    }
  spawnedEnemies.clear();
}

}  // namespace spire
