/*
 * Builds the map once in start and afterwards only turns it. start syncs the registry, then takes
 * the shown locations in order, placing each tower before its line is drawn, because the line's
 * points are stored in the tower's own space. highLightLocation sets target and moving,
 * fixedUpdate works them off, and a drag clears moving. Towers and collapses are kept as pairs of
 * scene name and Ref, which towerOf and collapseOf search. The state block at the end gathers the
 * map, registry, panel and figure into JSON.
 */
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
#include "worldmap/world_map_player.h"
#include "worldmap/world_map_tower.h"
#include "worldmap/world_map_tower_broken.h"

namespace spire {

// The registry is synced before shownCount is asked, and both lists are emptied so that lookups
// find only this visit's objects. Each line belongs to the later tower of a pair and runs back to
// the one before, so the first tower gets none.
void worldMap::start() {
  claimLatest(self, this);
  locationRegistry& reg = locationRegistry::of(world());
  reg.sync(world(), locations);
  towers_.clear();
  collapses_.clear();
  const int shown = reg.shownCount();
  const mapLocation* previous = nullptr;
  const mapLocation* last = nullptr;
  for (int i = 0; i < shown; ++i) {
    const mapLocation& loc = reg.allLocations[size_t(i)];
    SceneObject* tower = spawnLocation(loc);
    if (tower && previous) connectLine(*tower, loc.pos, previous->pos);
    // The figure starts at the last completed location and walks on from there.
    if (loc.completed)
      if (auto* p = player.get()) p->transform().setLocalPosition(spherize(loc.pos, 1, p->offset));
    // Both pointers lead into the registry's allLocations, so nothing in this loop may resize that
    // vector. previous moves on even when no tower could be placed, so the next line still starts
    // from that location's position.
    last = &loc;
    previous = &loc;
  }
  // The last shown location becomes the current one. Highlighting it also sends the figure walking
  // there, so the figure must already have been put at its starting point by the loop. With
  // nothing shown, the globe stays still.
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
  // An objectID outside the list falls to the nearest model: with three models, 7 gives 2 and -1
  // gives 0. The empty check above matters here, since std::clamp needs an upper bound no lower
  // than 0.
  int id = std::clamp(loc.objectID, 0, int(towerObjects.size()) - 1);
  SceneObject* tmpl = towerObjects[size_t(id)].get();
  if (!tmpl) return nullptr;
  SceneObject& t = world().instantiate(*tmpl, &object());
  t.setName(loc.sceneName);
  // A point on the unit sphere is also its own outward direction, so the one vector gives both the
  // tower's rotation and its place. The rotation is set first because the shift by height below
  // reads up().
  Vec3 up = spherize(loc.pos, 1, 0);
  t.transform().setLocalRotation(Quat::fromToRotation(Vec3::up(), up));
  t.transform().setLocalPosition(up);
  t.transform().translate(t.transform().up() * loc.height);
  auto* mt = t.getComponent<worldMapTower>();
  if (mt) mt->sceneName = loc.sceneName;
  // The templates are inactive, so the copy has to be switched on. This must come before the
  // collapse's init further down, which hides the tower again.
  t.setActive(true);
  towers_.emplace_back(loc.sceneName, Ref<SceneObject>(&t));
  if (loc.destroyed) {
    if (mt) mt->ruin();
    if (SceneObject* b = brokenTower.get()) {
      // Made at the tower, then set beside it: it stays where the tower stands, but the tower's
      // ruin scale does not squash it.
      SceneObject& copy = world().instantiate(*b, &t);
      copy.transform().setLocalPosition({});
      copy.transform().setLocalRotation(Quat::identity());
      copy.setParent(&object(), true);
      copy.transform().setLocalScale(b->transform().localScale());
      copy.setActive(true);
      if (auto* c = copy.getComponent<worldMapTowerBroken>()) {
        // init deactivates the tower, so it has to follow the change of parent: as a child of the
        // tower, the collapse would be hidden along with it.
        c->init(t);
        collapses_.emplace_back(loc.sceneName, Ref<worldMapTowerBroken>(c));
      }
    }
  }
  return &t;
}

// The samples are made in the globe's space, taken to world space and then into the tower's, where
// the line keeps them. It therefore turns with the globe without being recomputed. The tower's
// pose must be final by now, including a ruin's scale and tilt, or the line would be distorted.
void worldMap::connectLine(SceneObject& tower, Vec3 origin, Vec3 targetPos) {
  auto* line = tower.getComponent<LineRenderer>();
  if (!line) return;
  line->setEnabled(true);
  line->useWorldSpace = false;
  std::vector<Vec3> pts = surfaceLine(origin, targetPos, earthRadius, 0.2f);
  for (Vec3& p : pts) p = tower.transform().inverseTransformPoint(transform().transformPoint(p));
  line->setPositions(std::move(pts));
}

// The first entry wins if two locations share a scene name. A tower hidden by its collapse is
// still returned, so callers that care must check whether it is active.
SceneObject* worldMap::towerOf(const std::string& sceneName) const {
  for (const auto& [name, ref] : towers_)
    if (name == sceneName) return ref.get();
  return nullptr;
}

// Entries are not removed when a collapse destroys itself; its Ref then gives null.
worldMapTowerBroken* worldMap::collapseOf(const std::string& sceneName) const {
  for (const auto& [name, ref] : collapses_)
    if (name == sceneName) return ref.get();
  return nullptr;
}

// target stays in the globe's own space, as fixedUpdate expects, while the figure is given a world
// point, which moveTo converts back.
void worldMap::highLightLocation(const mapLocation& loc) {
  moving = true;
  target = loc.pos;
  if (auto* p = player.get()) p->moveTo(transform().transformPoint(spherize(loc.pos, earthRadius, 0)), false);
}

void worldMap::fixedUpdate(float dt) {
  if (!moving) return;
  // The globe turns so that the target direction points along highlightRotation.
  Quat q = Quat::fromToRotation(target.normalized(), highlightRotation.normalized());
  // q is the complete final rotation, not a step, so it can be worked out afresh each time. At
  // speed 2 and a step of 0.02 s the globe covers 4% of what is left, slowing as it nears; the
  // angle test below ends a turn that would otherwise only creep closer.
  transform().setRotation(Quat::lerp(transform().rotation(), q, std::clamp(dt * highlightSpeed, 0.0f, 1.0f)));
  if (Quat::angle(transform().rotation(), q) < 0.5f) moving = false;
}

// The choice is cleared even where the ground is not walkable. Clearing leaves moving alone, so a
// turn under way carries on.
void worldMap::onPointerDown(const PointerEvent& e) {
  worldMapManager::setActiveLocation(world(), std::nullopt);
  if (triangleIsWalkable(e.triangleIndex))
    if (auto* p = player.get()) p->moveTo(e.worldPoint, true);
}

void worldMap::onPointerDrag(const PointerEvent& e) {
  // Without this, fixedUpdate would pull the globe back toward target during the drag.
  moving = false;
  const float dt = world().time().deltaTime;
  // A drag of 10 pixels in a frame of 1/60 s at speed 2 turns the globe by a third of a degree.
  transform().rotateAround(transform().position(), Vec3{0, -1, 0}, e.delta.x * rotationSpeed * dt);
  transform().rotateAround(transform().position(), Vec3{1, 0, 0}, e.delta.y * rotationSpeed * dt);
}

// The triangle number counts through all submeshes in a row, so each submesh's index count is
// taken off until the right one is reached. With submeshes of 6 and 9 indices, triangle 3 starts
// at index 9, which leaves 3 and falls in the second. A number past the end is not walkable.
bool worldMap::triangleIsWalkable(int triangle) const {
  auto* filter = object().getComponent<MeshFilter>();
  auto* renderer = object().getComponent<MeshRenderer>();
  if (triangle < 0 || !filter || !filter->sharedMesh || !renderer) return false;
  size_t i = size_t(triangle) * 3;
  const Mesh& mesh = *filter->sharedMesh;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    size_t n = mesh.triangles(s).size();
    if (i < n) {
      // Materials are compared by address: an equal-looking copy of a walkable material does not
      // count.
      const Material* m = &renderer->materialFor(s);
      return std::any_of(walkableSurface.begin(), walkableSurface.end(),
                         [m](const std::shared_ptr<Material>& w) { return w.get() == m; });
    }
    i -= n;
  }
  return false;
}

namespace {

// Window pixels from the top left, as `click` takes them; null when off screen.
nlohmann::json screenOf(Camera* cam, Vec3 world) {
  if (!cam) return nullptr;
  Vec3 s = cam->worldToScreenPoint(world);
  Vec2 size = cam->targetSize();
  // The camera counts y from the bottom, so in a target 720 high a y of 700 is reported as 20. The
  // z test drops points behind the camera, whose x and y could still fall inside the window.
  if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < size.x && s.y < size.y) return {s.x, size.y - s.y};
  return nullptr;
}

// A third of the way up a tower (its models are one unit tall): where a click finds it.
Vec3 middleOf(const Transform& t) { return t.position() + t.up() * (t.lossyScale().y / 3); }

const StateBlock kWorldMapBlock("worldMap", [](World& w) -> nlohmann::json {
  worldMap* map = worldMap::self.in(w);
  if (!map) return nullptr;
  Camera* cam = Camera::main(w);
  locationRegistry* reg = w.system<locationRegistry>();
  nlohmann::json list = nlohmann::json::array();
  const int shown = reg ? reg->shownCount() : 0;
  // Every registered location is listed, not just the shown ones. Those without a tower this visit
  // get a null screen position, as does a tower still hidden by its collapse.
  for (size_t i = 0; reg && i < reg->allLocations.size(); ++i) {
    const mapLocation& l = reg->allLocations[i];
    SceneObject* t = map->towerOf(l.sceneName);
    nlohmann::json collapse = nullptr;
    if (worldMapTowerBroken* b = map->collapseOf(l.sceneName))
      collapse = {{"time", b->timer}, {"towerShown", t && t->activeInHierarchy()},
                  {"screen", screenOf(cam, middleOf(b->transform()))}};
    list.push_back({{"name", l.name},
                    {"scene", l.sceneName},
                    {"shown", int(i) < shown},
                    {"completed", l.completed},
                    {"broken", l.destroyed},
                    {"screen", t && t->activeInHierarchy() ? screenOf(cam, middleOf(t->transform())) : nullptr},
                    {"collapse", collapse}});
  }
  nlohmann::json selected = nullptr, title = nullptr, blink = nullptr, bendy = false;
  if (worldMapManager* m = worldMapManager::self.in(w)) {
    if (m->currentLocation) selected = m->currentLocation->sceneName;
    title = m->shownTitle();
    // Null means there is no tower renderer to blink, which keeps that case apart from false, the
    // unlit half.
    if (m->activeRenderer.get()) blink = m->blinkLit();
    if (SceneObject* b = m->bendyLine.get()) bendy = b->activeInHierarchy();
  }
  nlohmann::json figure = nullptr;
  if (worldMapPlayer* p = map->player.get()) {
    const Vec3 at = p->transform().position();
    nlohmann::json upright = nullptr, facing = nullptr;
    if (SceneObject* s = p->playerSprite.get(); s && cam) {
      // Upright: the sprite's up against the globe's outward direction as the camera sees it
      // (1: head straight out); facing: its forward against the line of sight (1: square on).
      const Vec3 view = (s->transform().position() - cam->transform().position()).normalized();
      Vec3 out = (at - map->transform().position()).normalized();
      // Taking away the part along the line of sight leaves the direction as it appears on screen.
      // With view (0, 0, 1) and out (0, 0.8, -0.6) this gives (0, 0.8, 0), then (0, 1, 0) once
      // normalized.
      out = (out - view * Vec3::dot(out, view)).normalized();
      upright = Vec3::dot(s->transform().up(), out);
      facing = Vec3::dot(s->transform().forward(), view);
    }
    figure = {{"moving", p->moving},
              {"position", {at.x, at.y, at.z}},
              {"height", (at - map->transform().position()).length()},
              {"screen", screenOf(cam, at)},
              {"upright", upright},
              {"facing", facing}};
  }
  return {{"locations", list}, {"selected", selected}, {"panelTitle", title}, {"turning", map->moving},
          {"blinkLit", blink}, {"bendyLine", bendy}, {"figure", figure}};
});

}  // namespace

}  // namespace spire
