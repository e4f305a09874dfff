// "tower0" headless, driven by a camera that climbs on its own as a player would.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "generation/big_treasure_location.h"
#include "generation/level_generator.h"
#include "generation/treasure_item.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "scenes/scene_list.h"
#include "view/camera_controller.h"
#include "view/create_depth_cubes.h"

namespace spire {
namespace {

// Moves the main camera straight up at a steady speed, one physics step at a time.
class climbingCamera : public Behaviour<climbingCamera> {
 public:
  float speed = 40;  // world units per second
  void fixedUpdate(float dt) override {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y + speed * dt, p.z});
  }
};

struct TowerRun {
  LogCapture log;
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world;
  explicit TowerRun(int seed) {
    registerGameScenes(*registry);
    world = std::make_unique<World>(registry);
    world->random().reseed(seed);
    world->loadSceneNow("tower0");
    world->frame(1.0f / 60);
  }
  levelGenerator& gen() { return *levelGenerator::self.get(); }
  // Frames until the generator has planned `floors` floors beyond the first.
  int climb(int floors) {
    // The rig would follow the player standing at the start; this camera climbs alone.
    if (auto* rig = cameraController::self.get()) rig->setEnabled(false);
    // Left behind, the player would fall out of the culled start and lose the level: take it out.
    if (SceneObject* p = world->findWithTag("Player")) p->setActive(false);
    Camera::main(*world)->object().addComponent<climbingCamera>();
    // The generator builds only up to the level's top; this climb goes past it.
    if (auto* rules = gameManager::self.get()) rules->topHeight = 1e6f;
    int frames = 0;
    while (gen().currentFloorIndex < floors && frames < 100000) {
      world->frame(1.0f / 60);
      ++frames;
    }
    return frames;
  }
};

TEST(TowerScene, ClimbingTenFloorsLoadsEachOnceWithEveryTileFound) {
  TowerRun run(3);
  ASSERT_TRUE(levelGenerator::self.alive());
  EXPECT_EQ(run.log.count("loaded next floor"), 0u);
  int treasure = 0, big = 0;
  run.gen().tileSpawned.add([&](const levelGeneratorHelper::tileInstance&, SceneObject& copy) {
    treasure += static_cast<int>(copy.getComponentsInChildren<treasureItem>().size());
    big += static_cast<int>(copy.getComponentsInChildren<bigTreasureLocation>().size());
  });
  run.climb(10);
  EXPECT_EQ(run.gen().currentFloorIndex, 10);
  // Grid treasure is placed with the copy, before it is announced; some copies hold a big
  // treasure marker.
  EXPECT_GT(treasure, 10);
  EXPECT_GT(big, 0);
  EXPECT_EQ(run.log.count("loaded next floor"), 10u);
  EXPECT_FALSE(run.log.contains("COULD NOT FIND TILE"));
  // Streaming keeps only what is near the camera alive.
  const float radiusCells = run.gen().viewRadius / run.gen().tileSize.x + 2;
  EXPECT_LT(run.gen().currentlyVisible.size(), static_cast<size_t>((2 * radiusCells + 1) * (2 * radiusCells + 1)));
}

// An extruded copy stands out of the tower; its stone sides must reach back to the tower's face
// (z = 0), or the sky shows through the gap beside it.
TEST(TowerScene, ExtrudedCopiesReachBackToTheTowerFace) {
  TowerRun run(3);
  std::vector<Ref<SceneObject>> extruded;
  run.gen().tileSpawned.add([&](const levelGeneratorHelper::tileInstance& t, SceneObject& copy) {
    if (t.extruded) extruded.push_back(Ref<SceneObject>(copy));
  });
  run.climb(2);
  int checked = 0;
  for (const Ref<SceneObject>& r : extruded) {
    SceneObject* copy = r.get();
    if (!copy || !copy->activeInHierarchy()) continue;
    const float front = copy->transform().position().z;
    EXPECT_GE(front, run.gen().zOffset.x - 1e-3f);
    EXPECT_LE(front, run.gen().zOffset.y + 1e-3f);
    float back = -1e9f;
    for (createDepthCubes* d : copy->getComponentsInChildren<createDepthCubes>(true))
      for (const auto& m : d->meshes)
        for (Vec3 v : m->vertices) back = std::max(back, d->object().transform().transformPoint(v).z);
    SCOPED_TRACE(copy->name());
    EXPECT_GE(back, -1e-3f) << "front at z " << front;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace spire
