/*
 * Turns a tower into its ruin when asked, and on a tap hands the panel its registry entry together
 * with the renderer that is to blink.
 */
#include "worldmap/world_map_tower.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "worldmap/location_registry.h"
#include "worldmap/world_map_manager.h"

namespace spire {

// Works on the current scale and rotation, so it must run once per tower: a second call would
// leave about 12% of the height.
void worldMapTower::ruin() {
  broken = true;
  Vec3 s = transform().localScale();
  transform().setLocalScale({s.x * 1.15f, s.y * 0.35f, s.z * 1.15f});
  transform().setLocalRotation(transform().localRotation() * Quat::euler(0, 0, 12));
  // A material of its own, so the panel's blink swaps it like any tower's.
  if (auto* r = object().getComponent<MeshRenderer>()) {
    // Colouring the material itself would also grey every other tower that shares it.
    auto grey = r->materialFor(0).clone();
    grey->setColor("_Color", {0.45f, 0.42f, 0.4f, 1});
    if (r->sharedMaterials.empty()) r->sharedMaterials.resize(1);
    r->sharedMaterials[0] = grey;
  }
}

void worldMapTower::onPointerDown(const PointerEvent&) {
  if (mapLocation* loc = locationRegistry::of(world()).find(sceneName))
    worldMapManager::setActiveLocation(world(), *loc, Ref<MeshRenderer>(object().getComponent<MeshRenderer>()));
  else
    debugLog::info("location hasn't been properly registered on the worldmap");
}

}  // namespace spire
