/*
 * Fills the scene registry by calling one register function from each scene header included here.
 * A new scene module needs both its include and its call below, or its names never reach the
 * registry through this path.
 */
#include "scenes/scene_list.h"

#include "scenes/boot_scene.h"
#include "scenes/climb_test_scene.h"
#include "scenes/core_demo.h"
#include "scenes/creature_demo.h"
#include "scenes/field_scene.h"
#include "scenes/introduction_scene.h"
#include "scenes/level_select_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/maze_demo.h"
#include "scenes/mechanism_demo.h"
#include "scenes/ui_demo.h"
#include "scenes/world_map_scene.h"
#include "scenes/render_demo.h"
#include "scenes/story_demo.h"
#include "scenes/side_levels.h"
#include "scenes/tower_scene.h"

namespace spire {

// One call can add several names: registerSideLevelScenes adds three, while
// registerStoryDemoScenes adds just "bookDemo" despite its plural.
void registerGameScenes(SceneRegistry& registry) {
  registerCoreDemoScene(registry);
  registerBootScene(registry);
  registerUiDemoScene(registry);
  registerRenderDemoScene(registry);
  registerMazeDemoScene(registry);
  registerClimbTestScene(registry);
  registerTowerScene(registry);
  registerCreatureDemoScene(registry);
  registerStoryDemoScenes(registry);
  registerFieldScene(registry);
  registerIntroductionScene(registry);
  registerSideLevelScenes(registry);
  registerMechanismDemoScene(registry);
  registerWorldMapScene(registry);
  registerLevelSelectScenes(registry);
  registerMainMenuScene(registry);
}

}  // namespace spire
