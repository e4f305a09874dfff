/*
 * Replaces the spawner with an active copy of its item; with no item set it logs an error, and the
 * spawner is destroyed either way.
 */
#include "generation/item_spawner.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {

void itemSpawner::start() {
  if (SceneObject* tmpl = item.get()) {
    SceneObject& copy = world().instantiate(*tmpl, transform().position() + offset, transform().rotation(), object().parent());
    copy.setActive(true);
  } else {
    debugLog::error("itemSpawner: no item to place at " + object().name());
  }
  world().destroy(object());
}

}  // namespace spire
