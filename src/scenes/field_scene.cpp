#include "scenes/field_scene.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/level_manager.h"
#include "generation/cloud_spawner.h"
#include "generation/facade_decoration_generator.h"
#include "generation/field_generator.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "scenes/audio_parts.h"
#include "scenes/field_parts.h"
#include "scenes/field_ruin.h"
#include "scenes/item_parts.h"
#include "scenes/player_template.h"
#include "scenes/screen_look.h"
#include "scenes/tower_floors.h"
#include "scenes/tower_hud.h"
#include "scenes/tower_menus.h"
#include "scenes/tower_parts.h"
#include "scenes/tower_view.h"
#include "core/field_exit.h"
#include "platform/physics/box_collider2d.h"
#include "story/field_end.h"

namespace spire {

void registerFieldScene(SceneRegistry& registry) {
  registry.add("field0-0", [](Scene& scene) {
    // Everything a side level switches off hangs under the level manager's object.
    SceneObject& content = scene.createObject("Level");
    SceneObject& genObj = scene.createObject("Field Generator", &content);
    fieldGenerator& gen = genObj.addComponent<fieldGenerator>();
    dressTowerGenerator(scene, genObj, gen);
    SceneObject& templates = scene.createObject("Field Templates");
    templates.setActive(false);
    // One floor of the tower's first kind, with long side paths: a field is wide to wander.
    gen.differentFloors = false;
    gen.currentFloor = towerFloorSettings().front();
    gen.currentFloor.sidePathAmount = std::max(gen.currentFloor.sidePathAmount, 24);
    gen.currentFloor.probability.facadeDecoration = 0.35f;
    gen.portalTargets = {"crystalCave", "sunkenGarden", "clockworkHall"};
    gen.portalTemplate = Ref<SceneObject>(addPortalTemplate(scene, templates, false, towerPickupMaterial()));
    auto& facade = genObj.addComponent<facadeDecorationGenerator>();
    facade.decorations = addDecorationTemplates(scene, templates, towerPickupMaterial());
    gen.facade = Ref<facadeDecorationGenerator>(facade);

    // Clouds drift in a ring round the field's top, where the sky opens above the last row.
    SceneObject& clouds = scene.createObject("Clouds", &content);
    clouds.transform().setPosition({102, 398, 40});
    auto& cs = clouds.addComponent<cloudSpawner>();
    cs.cloudTemplate = Ref<SceneObject>(addCloudTemplate(scene, templates));
    cs.amountBig = 40;
    cs.amountSmall = 30;
    cs.spawnRadius = {15, 80};
    cs.height = 16;

    const towerStart start = towerStartFor(gen);
    const float floorHeight = towerCellSize(gen).y * static_cast<float>(gen.tileCount.y);
    Camera& rig = addTowerCameraRig(scene, start, floorHeight);
    if (auto* rules = rig.object().getComponent<gameManager>()) {
      // One floor, whose top is the field end below: the rules' own end stays out of its reach
      // (its big jump rises far above the floor).
      rules->topHeight = floorHeight + 2000;
      rules->waterRises = false;
    }
    addTowerHud(scene, rig);
    addScreenLook(rig, screenLook::tower);
    addAudioManager(scene, sceneMusic::tower);
    addTowerMenus(scene);
    SceneObject& player = addPlayer(scene, start.position);
    addPlayerPowerups(scene, player);
    addTowerItems(scene, gen);
    addTowerView(scene);
    // The field's end across its top row: the first touch launches the player, the second
    // breaks the tower (its core drops away, the tiles fall apart, dust bursts round the
    // player), and the exit below takes the falling player on to the world map, where the
    // road goes on.
    SceneObject& exitObj = scene.createObject("Field Exit", &content);
    exitObj.addComponent<fieldExit>().targetScene = "worldMap";
    exitObj.setActive(false);
    SceneObject& endObj = scene.createObject("Field End", &content);
    endObj.transform().setPosition({0, floorHeight - 6, 0});
    auto& endArea = endObj.addComponent<BoxCollider2D>();
    endArea.setSize({4000, 4});  // the whole way round the wrapped field
    endArea.setIsTrigger(true);
    auto& end = endObj.addComponent<fieldEnd>();
    end.levelGen = Ref<levelGenerator>(gen);
    end.exitObject = Ref<SceneObject>(exitObj);
    const float fieldWidth = towerCellSize(gen).x * static_cast<float>(gen.tileCount.x);
    end.cylinder = Ref<SceneObject>(addTowerCore(scene, content, {start.position.x, 0, 0}, fieldWidth, floorHeight));
    end.destructionParticles = Ref<SceneObject>(addDestructionDust(scene, templates));

    // Last, so that it knows the whole of the main level's content.
    content.addComponent<levelManager>();
  });
}

}  // namespace spire
