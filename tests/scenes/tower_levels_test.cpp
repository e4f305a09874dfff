// The tower levels as the world map offers them: each loads and streams its floors from its own
// tile sets with every tile found, and each climbs to its own top, in its own water and look.
#include <gtest/gtest.h>

#include <set>

#include "core/game_manager.h"
#include "generation/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "scenes/scene_list.h"
#include "scenes/tower_levels.h"
#include "scenes/world_map_scene.h"
#include "view/camera_controller.h"

namespace spire {
namespace {

class climbingCamera : public Behaviour<climbingCamera> {
 public:
  float speed = 40;  // world units per second
  void fixedUpdate(float dt) override {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y + speed * dt, p.z});
  }
};

TEST(TowerLevels, EachStreamsItsOwnTileSetsToItsOwnTop) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  std::set<float> tops, waters;
  std::set<size_t> floorKinds;
  for (const towerLevel& level : towerLevels()) {
    SCOPED_TRACE(level.scene);
    LogCapture log;
    World world(registry);
    world.random().reseed(5);
    world.loadSceneNow(level.scene);
    world.frame(1.0f / 60);
    levelGenerator* gen = levelGenerator::self.get();
    gameManager* rules = gameManager::self.get();
    ASSERT_TRUE(gen && rules);
    std::vector<std::string> sets;
    for (const auto& r : gen->mapTiles) sets.push_back(r.get() ? r.get()->name() : "");
    EXPECT_EQ(sets, level.mapTileSets);
    EXPECT_EQ(gen->floors.size(), level.floors.size());
    // The top is counted in whole floors of the tower: the roof of the last one, a row under
    // their heights (rows hang from their top).
    const float floorHeight = gen->tileSize.y * float(gen->tileCount.y);
    EXPECT_NEAR(rules->topHeight, float(level.floorsToTop) * floorHeight - gen->tileSize.y, 1e-2f);
    EXPECT_EQ(rules->waterStartHeight, level.waterStartHeight);
    tops.insert(rules->topHeight);
    waters.insert(rules->waterSpeed);
    floorKinds.insert(level.floors.size() * 100 + size_t(level.floors[0].sidePathAmount));

    if (auto* rig = cameraController::self.get()) rig->setEnabled(false);
    if (SceneObject* p = world.findWithTag("Player")) p->setActive(false);
    Camera::main(world)->object().addComponent<climbingCamera>();
    for (int frames = 0; gen->currentFloorIndex < 4 && frames < 40000; ++frames) world.frame(1.0f / 60);
    EXPECT_EQ(gen->currentFloorIndex, 4);
    EXPECT_FALSE(log.contains("COULD NOT FIND TILE"));
    EXPECT_FALSE(log.contains("no map tile set"));
  }
  // They really are different climbs.
  EXPECT_EQ(tops.size(), towerLevels().size());
  EXPECT_EQ(waters.size(), towerLevels().size());
  EXPECT_EQ(floorKinds.size(), towerLevels().size());
}

TEST(TowerLevels, EveryWorldMapLocationIsASceneAndEveryTowerALocation) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  std::set<std::string> onTheMap;
  for (const mapLocation& l : worldMapLocations()) {
    EXPECT_NE(registry->find(l.sceneName), nullptr) << l.sceneName;
    EXPECT_FALSE(l.name.empty() || l.description.empty()) << l.sceneName;
    onTheMap.insert(l.sceneName);
  }
  for (const towerLevel& level : towerLevels()) EXPECT_TRUE(onTheMap.count(level.scene)) << level.scene;
}

}  // namespace
}  // namespace spire
