// tower0 follows the window's shape while it runs: a tall window gives the portrait camera
// settings, a wide one the landscape settings, switched on the next frame without a reload.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "scenes/scene_list.h"
#include "view/camera_controller.h"

namespace spire {
namespace {

TEST(WindowShape, TurningTheWindowSwitchesTheTowerCameraLive) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  RenderSystem& rs = world.getOrAddSystem<RenderSystem>();
  rs.setScreenSize({540, 960});
  sceneLoader::loading = false;
  world.loadSceneNow("tower0");
  world.frame(1.0f / 60);
  gameManager* rules = gameManager::self.get();
  ASSERT_NE(rules, nullptr);
  cameraController* camera = rules->cameraController.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->currentSettings.name, "portrait");

  struct Case { Vec2 size; const char* settings; } cases[] = {
      {{960, 540}, "landscape"}, {{1280, 720}, "landscape"}, {{720, 1280}, "portrait"}, {{1920, 1080}, "landscape"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    rs.setScreenSize(c.size);
    world.frame(1.0f / 60);
    EXPECT_EQ(camera->currentSettings.name, c.settings);
    EXPECT_EQ(gameManager::self.get(), rules) << "the level kept running";
  }
}

}  // namespace
}  // namespace spire
