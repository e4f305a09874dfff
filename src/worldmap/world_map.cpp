#include "worldmap/world_map.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "worldmap/location_registry.h"
#include "worldmap/surface_line.h"
#include "worldmap/world_map_manager.h"
#include "worldmap/world_map_tower.h"

namespace spire {

void worldMap::start() {
  claimLatest(self, this);
  locationRegistry& reg = locationRegistry::of(world());
  reg.sync(world(), locations);
  towers_.clear();
  const int shown = reg.shownCount();
  const mapLocation* previous = nullptr;
  const mapLocation* last = nullptr;
  for (int i = 0; i < shown; ++i) {
    const mapLocation& loc = reg.allLocations[size_t(i)];
    SceneObject* tower = spawnLocation(loc);
    if (tower && previous) connectLine(*tower, loc.pos, previous->pos);
    last = &loc;
    previous = &loc;
  }
  if (last) {
    current = last->sceneName;
    highLightLocation(*last);
  }
}

SceneObject* worldMap::spawnLocation(const mapLocation& loc) {
  if (towerObjects.empty()) {
    debugLog::error("worldMap: no tower models to place \"" + loc.sceneName + "\" with");
    return nullptr;
  }
  int id = std::clamp(loc.objectID, 0, int(towerObjects.size()) - 1);
  SceneObject* tmpl = towerObjects[size_t(id)].get();
  if (!tmpl) return nullptr;
  SceneObject& t = world().instantiate(*tmpl, &object());
  t.setName(loc.sceneName);
  Vec3 up = spherize(loc.pos, 1, 0);
  t.transform().setLocalRotation(Quat::fromToRotation(Vec3::up(), up));
  t.transform().setLocalPosition(up);
  t.transform().translate(t.transform().up() * loc.height);
  if (auto* mt = t.getComponent<worldMapTower>()) {
    mt->sceneName = loc.sceneName;
    mt->broken = loc.destroyed;
  }
  t.setActive(true);
  towers_.emplace_back(loc.sceneName, Ref<SceneObject>(&t));
  return &t;
}

void worldMap::connectLine(SceneObject& tower, Vec3 origin, Vec3 targetPos) {
  auto* line = tower.getComponent<LineRenderer>();
  if (!line) return;
  line->setEnabled(true);
  line->useWorldSpace = false;
  std::vector<Vec3> pts = surfaceLine(origin, targetPos, earthRadius, 0.2f);
  for (Vec3& p : pts) p = tower.transform().inverseTransformPoint(transform().transformPoint(p));
  line->setPositions(std::move(pts));
}

SceneObject* worldMap::towerOf(const std::string& sceneName) const {
  for (const auto& [name, ref] : towers_)
    if (name == sceneName) return ref.get();
  return nullptr;
}

void worldMap::highLightLocation(const mapLocation& loc) {
  moving = true;
  target = loc.pos;
}

void worldMap::fixedUpdate(float dt) {
  if (!moving) return;
  // The globe turns so that the target direction points along highlightRotation.
  Quat q = Quat::fromToRotation(target.normalized(), highlightRotation.normalized());
  transform().setRotation(Quat::lerp(transform().rotation(), q, std::clamp(dt * highlightSpeed, 0.0f, 1.0f)));
  if (Quat::angle(transform().rotation(), q) < 0.5f) moving = false;
}

void worldMap::onPointerDown(const PointerEvent& e) {
  worldMapManager::setActiveLocation(world(), std::nullopt);
  // Walking the figure to the tapped point comes with the figure; for now the tap is told.
  if (triangleIsWalkable(e.triangleIndex))
    debugLog::info("worldMap: walkable ground tapped");
}

void worldMap::onPointerDrag(const PointerEvent& e) {
  moving = false;
  const float dt = world().time().deltaTime;
  transform().rotateAround(transform().position(), Vec3{0, -1, 0}, e.delta.x * rotationSpeed * dt);
  transform().rotateAround(transform().position(), Vec3{1, 0, 0}, e.delta.y * rotationSpeed * dt);
}

bool worldMap::triangleIsWalkable(int triangle) const {
  auto* filter = object().getComponent<MeshFilter>();
  auto* renderer = object().getComponent<MeshRenderer>();
  if (triangle < 0 || !filter || !filter->sharedMesh || !renderer) return false;
  size_t i = size_t(triangle) * 3;
  const Mesh& mesh = *filter->sharedMesh;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    size_t n = mesh.triangles(s).size();
    if (i < n) {
      const Material* m = &renderer->materialFor(s);
      return std::any_of(walkableSurface.begin(), walkableSurface.end(),
                         [m](const std::shared_ptr<Material>& w) { return w.get() == m; });
    }
    i -= n;
  }
  return false;
}

namespace {

const StateBlock kWorldMapBlock("worldMap", [](World& w) -> nlohmann::json {
  worldMap* map = worldMap::self.in(w);
  if (!map) return nullptr;
  Camera* cam = Camera::main(w);
  locationRegistry* reg = w.system<locationRegistry>();
  nlohmann::json list = nlohmann::json::array();
  const int shown = reg ? reg->shownCount() : 0;
  for (size_t i = 0; reg && i < reg->allLocations.size(); ++i) {
    const mapLocation& l = reg->allLocations[i];
    nlohmann::json screen = nullptr;
    if (SceneObject* t = map->towerOf(l.sceneName); t && cam) {
      // Window pixels from the top left, as `click` takes them; null when off screen.
      Vec3 s = cam->worldToScreenPoint(t->transform().position());
      Vec2 size = cam->targetSize();
      if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < size.x && s.y < size.y) screen = {s.x, size.y - s.y};
    }
    list.push_back({{"name", l.name},
                    {"scene", l.sceneName},
                    {"shown", int(i) < shown},
                    {"completed", l.completed},
                    {"broken", l.destroyed},
                    {"screen", screen}});
  }
  nlohmann::json selected = nullptr, title = nullptr;
  if (worldMapManager* m = worldMapManager::self.in(w)) {
    if (m->currentLocation) selected = m->currentLocation->sceneName;
    title = m->shownTitle();
  }
  return {{"locations", list}, {"selected", selected}, {"panelTitle", title}, {"turning", map->moving}};
});

}  // namespace

}  // namespace spire
