#include "scenes/tower_levels.h"

#include <algorithm>

#include "core/game_manager.h"
#include "generation/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "scenes/tower_floors.h"
#include "view/lighting_settings.h"

namespace spire {

namespace {

using floorSettings = levelGeneratorHelper::floorSettings;

floorSettings floorOf(int sidePaths, int rooms, int branches, float connectH, float connectV, float mapTiles,
                      float extrude) {
  floorSettings f;
  f.sidePathAmount = sidePaths;
  f.roomAmount = rooms;
  f.horizontalBranchAmount = branches;
  f.probability.connectRateHorizontal = connectH;
  f.probability.connectRateVertical = connectV;
  f.probability.useMapTiles = mapTiles;
  f.probability.extrudeTiles = extrude;
  f.probability.spawnBuilder = 0.4f;
  return f;
}

std::vector<towerLevel> makeLevels() {
  towerLevel t0;
  t0.scene = "tower0";
  t0.mapTileSets = {"stone", "garden"};
  t0.floors = towerFloorSettings();
  t0.speech = {"Up, ever up! The comet fell on the top.", "Mind the water once you are high.",
               "Some walls let you flip through."};
  // A floor takes a good climber about two minutes (its main path winds through some 30 cells),
  // so five floors are about ten minutes of play (twelve were nearly half an hour). The water at
  // half the default speed (0.5 + height / 1000 a second, near the top 2.5) closes in on a
  // climber who stalls for half a minute but not on one who keeps climbing; at 1 it caught every
  // run of the climbing bot (3.3 units a second on average) by height 1,900.
  t0.floorsToTop = 5;
  t0.waterSpeed = 0.5f;

  // The Stone Stair: shorter, all stone, narrow and corridor-heavy with few shortcuts, and the
  // water close behind from the start: a quick, tense climb in a cold dawn.
  towerLevel t1;
  t1.scene = "tower1";
  t1.mapTileSets = {"stone"};
  t1.floors = {floorOf(16, 0, 3, 0.1f, 0.15f, 0.85f, 0.05f), floorOf(12, 1, 2, 0.15f, 0.1f, 0.8f, 0.1f)};
  t1.floorsToTop = 9;
  t1.waterStartHeight = -60;
  t1.waterSpeed = 1.4f;
  t1.drownTime = 2.5f;
  t1.background = {0.55f, 0.6f, 0.72f, 1};
  t1.skyTint = {0.8f, 0.86f, 1.0f, 1};
  t1.shadowColor = {0.05f, 0.07f, 0.16f, 1};
  t1.depthColor = {0.85f, 0.9f, 1.0f, 1};
  t1.speech = {"The stone stair is short, but the sea is near.", "No rooms to rest in here. Keep moving.",
               "The corridors turn back on themselves; look up."};

  // The Garden Spire: the tallest, overgrown, with many rooms and branches and generous
  // connections between them, and slow water: a long explorer's climb in a warm dusk.
  towerLevel t2;
  t2.scene = "tower2";
  t2.mapTileSets = {"garden"};
  t2.floors = {floorOf(26, 2, 2, 0.3f, 0.2f, 0.75f, 0.15f), floorOf(30, 3, 3, 0.35f, 0.25f, 0.7f, 0.1f),
               floorOf(20, 1, 1, 0.25f, 0.2f, 0.8f, 0.2f)};
  t2.floorsToTop = 15;
  t2.waterStartHeight = -220;
  t2.waterSpeed = 0.8f;
  t2.drownTime = 3.5f;
  t2.background = {0.62f, 0.5f, 0.42f, 1};
  t2.skyTint = {1.0f, 0.82f, 0.66f, 1};
  t2.shadowColor = {0.14f, 0.06f, 0.04f, 1};
  t2.depthColor = {1.0f, 0.92f, 0.78f, 1};
  t2.speech = {"The garden spire grows taller every year.", "Its rooms are full of treasure. Take your time.",
               "The water here is slow, but it never stops."};
  return {t0, t1, t2};
}

}  // namespace

const std::vector<towerLevel>& towerLevels() {
  static const std::vector<towerLevel> levels = makeLevels();
  return levels;
}

void applyTowerFloors(levelGenerator& gen, const towerLevel& level) {
  gen.floors = level.floors;
  std::vector<Ref<SceneObject>> kept;
  for (const std::string& name : level.mapTileSets) {
    auto it = std::find_if(gen.mapTiles.begin(), gen.mapTiles.end(), [&](const Ref<SceneObject>& r) {
      const SceneObject* s = r.get();
      return s && s->name() == name;
    });
    if (it != gen.mapTiles.end()) kept.push_back(*it);
    else debugLog::error("Tower level " + level.scene + ": no map tile set \"" + name + "\"");
  }
  // A level whose sets are all missing still plays, on the sets there are.
  if (!kept.empty()) gen.mapTiles = std::move(kept);
}

void applyTowerRules(Camera& rig, const towerLevel& level, float floorHeight, float rowHeight) {
  if (level.background) rig.backgroundColor = *level.background;
  if (auto* rules = rig.object().getComponent<gameManager>()) {
    // The end line is the roof of the last floor: rows hang from their top, so the last row tops
    // out one row under the floors' heights; a line there was a row above the roof, out of reach.
    rules->topHeight = float(level.floorsToTop) * floorHeight - rowHeight;
    rules->waterStartHeight = level.waterStartHeight;
    rules->waterSpeed = level.waterSpeed;
    rules->drownTime = level.drownTime;
  }
}

void applyTowerLook(Scene& scene, const towerLevel& level) {
  for (SceneObject* root : scene.rootObjects()) {
    if (auto* light = root->getComponentInChildren<lightingSettings>(true)) {
      if (level.shadowColor) light->shadowColor = *level.shadowColor;
      if (level.depthColor) light->depthColor = *level.depthColor;
    }
    if (root->name() != "tower view" || !level.skyTint) continue;
    for (const auto& child : root->children())
      if (child->name() == "sky")
        if (auto* r = child->getComponent<MeshRenderer>()) r->materialAt(0).setColor("_Color", *level.skyTint);
  }
}

}  // namespace spire
