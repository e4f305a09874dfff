/*
 * Registers one scene for each tower level, with a builder that assembles the level in a fixed
 * order. The generator comes first, because the start position and floor height are worked out
 * from its cell size and tile count; the camera rig, level rules, player and speech then take
 * those values.
 */
#include "scenes/tower_scene.h"
#include "scenes/tower_speech.h"

#include "generation/level_generator.h"
#include "scenes/audio_parts.h"
#include "scenes/item_parts.h"
#include "scenes/screen_look.h"
#include "scenes/player_template.h"
#include "scenes/tower_menus.h"
#include "scenes/tower_hud.h"
#include "scenes/tower_levels.h"
#include "scenes/tower_parts.h"
#include "scenes/tower_view.h"

namespace spire {

namespace {

void addTowerLevel(Scene& scene, const towerLevel& level) {
  levelGenerator& gen = addTowerGenerator(scene);
  applyTowerFloors(gen, level);
  const towerStart start = towerStartFor(gen);
  // One floor is tileCount.y cells high: cells 2 units high with a count of 10 would give 20.
  const float floorHeight = towerCellSize(gen).y * static_cast<float>(gen.tileCount.y);
  Camera& rig = addTowerCameraRig(scene, start, floorHeight);
  applyTowerRules(rig, level, floorHeight, towerCellSize(gen).y);
  addTowerHud(scene, rig);
  addScreenLook(rig, screenLook::tower);
  // Each part of the level adds itself with one call here.
  addAudioManager(scene, sceneMusic::tower);
  addTowerMenus(scene);
  SceneObject& player = addPlayer(scene, start.position);
  addPlayerPowerups(scene, player);
  addTowerItems(scene, gen);
  // Finds the main camera and the generators by searching the scene, so both must exist by now.
  addTowerView(scene);
  addTowerSpeech(scene, start, level.speech);
  applyTowerLook(scene, level);
}

}  // namespace

void registerTowerScene(SceneRegistry& registry) {
  for (const towerLevel& level : towerLevels())
    registry.add(level.scene, [level](Scene& scene) { addTowerLevel(scene, level); });
}

}  // namespace spire
