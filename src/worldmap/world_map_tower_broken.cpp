/*
 * Plays a collapse from a single clock. init hides the tower when the globe places it, start notes
 * the particle rates, and fixedUpdate derives every fade and switch from timer, so a tap can skip
 * ahead just by raising timer.
 */
#include "worldmap/world_map_tower_broken.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "worldmap/location_registry.h"
#include "worldmap/tower_collapse.h"
#include "worldmap/world_map_manager.h"
#include "worldmap/world_map_tower.h"

namespace spire {

void worldMapTowerBroken::init(SceneObject& fullTower) {
  tower = Ref<SceneObject>(&fullTower);
  fullTower.setActive(false);
}

void worldMapTowerBroken::start() {
  timer = 0;
  // The rates are saved because each step multiplies the original by the fade; scaling the current
  // rate would compound it.
  if (auto* p = people.get()) peopleOriginal = p->rateMultiplier;
  if (auto* d = dust.get()) {
    dustOriginal = d->rateMultiplier;
    d->rateMultiplier = 0;
  }
}

void worldMapTowerBroken::fixedUpdate(float dt) {
  if (timer > kLength) {
    world().destroy(object());
    return;
  }
  timer += dt;
  if (auto* p = people.get()) p->rateMultiplier = peopleOriginal * collapseFade(timer, peopleTransition);
  if (timer > dustAppears)
    if (auto* d = dust.get()) d->rateMultiplier = dustOriginal * collapseFade(timer, dustTransition);
  // At 7 s the rubble's fade is 1 - (7 - 4) / 6 = 0.5, so of four pieces the first two are gone
  // and the last two still show.
  const float r = collapseFade(timer, rubbleTransition);
  const int n = int(rubble.size());
  for (int i = 0; i < n; ++i)
    if (SceneObject* piece = rubble[size_t(i)].get()) {
      const bool on = rubblePieceShows(i, n, r);
      if (piece->activeSelf() != on) piece->setActive(on);
    }
  if (SceneObject* t = tower.get())
    if (timer > towerAppears && !t->activeSelf()) t->setActive(true);
}

void worldMapTowerBroken::onPointerDown(const PointerEvent&) {
  if (timer >= kSkipTo) return;
  // The next step catches up from here: the people fade to about 0.6 and a tower still hidden is
  // shown.
  timer = kSkipTo;
  if (auto* d = dust.get()) {
    d->rateMultiplier = 2;
    d->bursts = {{0, 100}};
    d->looping = false;
    d->stop();  // play() fires the burst only from a stop; the live dust carries on
    d->play();
  }
  SceneObject* t = tower.get();
  if (!t) return;
  if (auto* mt = t->getComponent<worldMapTower>())
    if (mapLocation* loc = locationRegistry::of(world()).find(mt->sceneName))
      worldMapManager::setActiveLocation(world(), *loc, Ref<MeshRenderer>(t->getComponent<MeshRenderer>()));
}

}  // namespace spire
