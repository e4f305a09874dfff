/*
 * Builds the level markers once, then moves the camera rig toward the selected one. start pairs
 * the children of `points` with levelsData by position and leaves currentIndex in range. Move
 * changes only that index, and lateUpdate reads it to glide the rig. The state block at the end
 * reports the same markers, data and rig as JSON.
 */
#include "worldmap/game_map.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/text.h"
#include "worldmap/level_select_rules.h"
#include "worldmap/map_button.h"

namespace spire {

void GameMap::onCreate() { claimLatest(self, this); }

void GameMap::start() {
  // The camera's parent is what moves, so the camera keeps its own offset below it.
  if (Camera* c = Camera::main(world())) cam = Ref<SceneObject>(c->object().parent());
  levels.clear();
  if (SceneObject* p = points.get())
    for (const auto& child : p->children()) levels.push_back(Ref<SceneObject>(child.get()));
  SceneObject* tmpl = levelTemplate.get();
  // A marker needs its point and its data: extra points or extra entries are left out (said once).
  const size_t n = std::min(levels.size(), levelsData.size());
  if (levels.size() != levelsData.size())
    debugLog::error("levelSelect: " + std::to_string(levels.size()) + " marker points but " +
                    std::to_string(levelsData.size()) + " levels; showing " + std::to_string(n));
  // With 5 points and 3 entries, levels is cut to 3, so Move can't select a point that has no
  // data.
  levels.resize(n);
  markers.clear();
  for (size_t i = 0; tmpl && i < n; ++i) {
    SceneObject* point = levels[i].get();
    if (!point) continue;
    SceneObject& m = world().instantiate(*tmpl, point->transform().position(), Quat::identity());
    m.setActive(true);
    const auto& kids = m.children();
    if (kids.size() < 4) {
      debugLog::error("levelSelect: the marker template needs four children");
      continue;
    }
    if (auto* t = kids[0]->getComponent<Text>()) t->text = levelsData[i].Title;
    if (auto* t = kids[1]->getComponent<Text>()) t->text = levelsData[i].Description;
    if (auto* b = kids[2]->getComponent<MapButton>()) b->levelIndex = int(i);
    kids[3]->setActive(levelsData[i].isLocked);
    go = Ref<SceneObject>(&m);
    markers.push_back(go);
  }
  // A preset index is clamped, so 7 with 3 levels becomes 2 and lateUpdate's subscript stays in
  // range.
  currentIndex = levels.empty() ? 0 : std::min(std::max(currentIndex, 0), int(levels.size()) - 1);
}

void GameMap::lateUpdate(float) {
  SceneObject* rig = cam.get();
  if (!rig || levels.empty()) return;
  SceneObject* to = levels[size_t(currentIndex)].get();
  if (!to) return;
  const Vec3 at = rig->transform().position(), target = to->transform().position();
  // The speed is a share of the remaining gap per frame, not scaled by time: at 0.5 a gap of 8
  // shrinks to 4, 2, 1.
  const Vec2 p = glideStep({at.x, at.y}, {target.x, target.y}, speed);
  // z is written as 0 every frame, so a depth set on the rig doesn't last.
  rig->transform().setPosition({p.x, p.y, 0});
}

void GameMap::Move(int dir) { currentIndex = wrapLevelIndex(currentIndex, dir, int(levels.size())); }

namespace {

nlohmann::json screenOf(Camera* cam, Vec3 world) {
  if (!cam) return nullptr;
  Vec3 s = cam->worldToScreenPoint(world);
  Vec2 size = cam->targetSize();
  // Points outside the target give null. The y is flipped against the target height: 100 in a
  // height of 600 becomes 500.
  if (s.x >= 0 && s.y >= 0 && s.x < size.x && s.y < size.y) return {s.x, size.y - s.y};
  return nullptr;
}

const StateBlock kLevelSelectBlock("levelSelect", [](World& w) -> nlohmann::json {
  GameMap* map = GameMap::self.in(w);
  if (!map) return nullptr;
  Camera* cam = Camera::main(w);
  nlohmann::json markers = nlohmann::json::array();
  for (size_t i = 0; i < map->markers.size(); ++i) {
    SceneObject* m = map->markers[i].get();
    if (!m || m->children().size() < 4) continue;
    const auto& kids = m->children();
    auto* title = kids[0]->getComponent<Text>();
    auto* body = kids[1]->getComponent<Text>();
    // "locked" comes from the level data and "lockShown" from the live object, so the two can
    // differ.
    markers.push_back({{"index", int(i)},
                       {"title", title ? title->text : ""},
                       {"description", body ? body->text : ""},
                       {"locked", i < map->levelsData.size() && map->levelsData[i].isLocked},
                       {"lockShown", kids[3]->activeInHierarchy()},
                       {"screen", screenOf(cam, kids[2]->transform().position())}});
  }
  nlohmann::json rig = nullptr;
  if (SceneObject* r = map->cam.get()) rig = {r->transform().position().x, r->transform().position().y};
  return {{"selected", map->currentIndex}, {"markers", markers}, {"lastTapped", map->lastTapped}, {"rig", rig}};
});

}  // namespace

}  // namespace spire
