#pragma once
// The live creatures, spawners and sand birds of one world, kept from their enable and disable so that the
// control port and tools list them without walking the scene. A creature hidden with its tile
// leaves the roster until the tile is shown again.
#include "hazards/enemy_base.h"
#include "hazards/enemy_origin.h"
#include "hazards/sand_bird_controller.h"
#include "platform/core/enabled_list.h"
#include "platform/core/world_system.h"

namespace spire {

class creatureRoster : public WorldSystem {
 public:
  // A creature (enemyBase), a spawner (enemyOrigin) or a sand bird; anything else is ignored.
  void add(Component& c);
  void remove(Component& c);

  // f(enemyBase&) / f(enemyOrigin&), in the order they were enabled.
  template <class F>
  void eachCreature(F&& f) { creatures_.each(f); }
  template <class F>
  void eachSpawner(F&& f) { spawners_.each(f); }
  template <class F>
  void eachBird(F&& f) { birds_.each(f); }
  size_t creatureCount() const { return creatures_.size(); }

 private:
  EnabledList<enemyBase> creatures_;
  EnabledList<enemyOrigin> spawners_;
  EnabledList<sandBirdController> birds_;
};

}  // namespace spire
