#include "worldmap/world_map_tower.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "worldmap/location_registry.h"
#include "worldmap/world_map_manager.h"

namespace spire {

void worldMapTower::start() {
  if (!broken) return;
  Vec3 s = transform().localScale();
  transform().setLocalScale({s.x * 1.15f, s.y * 0.35f, s.z * 1.15f});
  transform().setLocalRotation(transform().localRotation() * Quat::euler(0, 0, 12));
  if (auto* r = object().getComponent<MeshRenderer>()) r->materialAt(0).setColor("_Color", {0.45f, 0.42f, 0.4f, 1});
}

void worldMapTower::onPointerDown(const PointerEvent&) {
  if (mapLocation* loc = locationRegistry::of(world()).find(sceneName))
    worldMapManager::setActiveLocation(world(), *loc);
  else
    debugLog::info("location hasn't been properly registered on the worldmap");
}

}  // namespace spire
