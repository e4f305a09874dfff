#include "scenes/tower_scene.h"
#include "scenes/tower_speech.h"

#include "generation/level_generator.h"
#include "scenes/audio_parts.h"
#include "scenes/item_parts.h"
#include "scenes/screen_look.h"
#include "scenes/player_template.h"
#include "scenes/tower_menus.h"
#include "scenes/tower_hud.h"
#include "scenes/tower_parts.h"
#include "scenes/tower_view.h"

namespace spire {

void registerTowerScene(SceneRegistry& registry) {
  registry.add("tower0", [](Scene& scene) {
    levelGenerator& gen = addTowerGenerator(scene);
    const towerStart start = towerStartFor(gen);
    Camera& rig = addTowerCameraRig(scene, start, towerCellSize(gen).y * static_cast<float>(gen.tileCount.y));
    addTowerHud(scene, rig);
    addScreenLook(rig, screenLook::tower);
    // Each part of the level adds itself with one call here.
    addAudioManager(scene, sceneMusic::tower);
    addTowerMenus(scene);
    SceneObject& player = addPlayer(scene, start.position);
    addPlayerPowerups(scene, player);
    addTowerItems(scene, gen);
    addTowerView(scene);
    addTowerSpeech(scene, start);
  });
}

}  // namespace spire
