/*
 * Plays one lost climb of tower0 frame by frame with no window or control port, calling straight
 * into the level's rules and menus. The water is set over the player's head, the drowning brings
 * up the game-over wall, and a click on its retry button starts a reload that is followed until
 * the new level is playing. Order matters: the wall is checked in mid-flight before it is checked
 * at rest, and the old level's objects are used only until the reload.
 */
#include <gtest/gtest.h>

#include "core/circle_wipe.h"
#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_list.h"
#include "ui/block_menu.h"
#include "ui/menu_manager.h"

namespace spire {
namespace {

Button* buttonLabelled(const blockMenu& menu, const std::string& label) {
  // Rows go first, but blockAt takes the column before the row; cells without a block are skipped.
  for (int i = 0; i < menu.gridSize.y; ++i)
    for (int j = 0; j < menu.gridSize.x; ++j)
      if (SceneObject* b = menu.blockAt(j, i))
        if (auto* t = b->getComponentInChildren<UiText>(true); t && t->text == label) return b->getComponent<Button>();
  return nullptr;
}

// tower0 headless: the player drowns, the game-over wall flies in over the frozen level with
// the score, and its retry button reloads the level behind the closing wipe.
TEST(TowerMenus, DrowningShowsTheScoreAndRetryReloadsTheLevelThroughTheWipe) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  // This flag is static and outlives a world, so a value left by an earlier test would upset the
  // waits below.
  sceneLoader::loading = false;
  world.loadSceneNow("tower0");
  const float dt = 1.0f / 60;
  for (int i = 0; i < 30; ++i) world.frame(dt);
  // The reload destroys these objects; a Ref can be asked whether its target is still alive, which
  // a plain pointer cannot.
  Ref<gameManager> rules(gameManager::self.get());
  Ref<menuManager> menus(menuManager::self.get());
  ASSERT_TRUE(rules && menus);
  ASSERT_TRUE(menus->playing());

  ASSERT_NE(world.findWithTag("Player"), nullptr);
  // Coins picked up, still at the start, and the water over the player's head.
  rules->score = 40;
  // Above the 40 points scored here, so the expected text keeps 100 as the high score.
  gameManager::hiScore = 100;
  rules->waterRises = true;
  rules->drownTime = 0.5f;
  gameManager::startRisingWater();
  EXPECT_TRUE(menus->waterNotification->activeSelf());
  rules->waterHeight = rules->height + 20;
  blockMenu* over = menus->gameOverMenu.get();
  ASSERT_NE(over, nullptr);
  // Drowning takes 0.5 s, about 30 frames at 1/60 s; 120 frames leave room for it.
  for (int i = 0; i < 120 && !over->object().activeSelf(); ++i) world.frame(dt);
  ASSERT_TRUE(over->object().activeSelf()) << "drowned";
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_FALSE(menus->GAME->activeSelf());
  // Time scale is 0 by now, yet the wall has to keep moving: 12 frames catch it in flight, 90 more
  // let it settle.
  for (int i = 0; i < 12; ++i) world.frame(dt);
  SceneObject* topRight = over->blockAt(over->gridSize.x - 1, over->gridSize.y - 1);
  ASSERT_NE(topRight, nullptr);
  size_t last = over->blockPos.size() - 1;
  EXPECT_NE(topRight->transform().localPosition(), over->blockPos[last].shown) << "still flying in";
  for (int i = 0; i < 90; ++i) world.frame(dt);
  EXPECT_EQ(topRight->transform().localPosition(), over->blockPos[last].shown);
  EXPECT_EQ(menus->scoreDisplay->text, "HEIGHT:0 COINS: 40\n TOTAL SCORE: 40\n\n<size='12'>HIGH SCORE: 100");
  EXPECT_TRUE(menus->scoreDisplay->object().activeInHierarchy());

  Button* retry = buttonLabelled(*over, "RETRY");
  ASSERT_NE(retry, nullptr);
  retry->click();
  EXPECT_TRUE(sceneLoader::loading);
  bool wipeClosed = false;
  // Both conditions are needed: the old level lives on while the wipe closes, and loading can
  // outlast it.
  for (int i = 0; i < 600 && (rules.alive() || sceneLoader::loading); ++i) {
    world.frame(dt);
    // Latched, because the wipe opens again before the loop ends.
    wipeClosed = wipeClosed || circleWipeRenderer::_radius <= 0;
  }
  EXPECT_TRUE(wipeClosed) << "the level changed behind a closed wipe";
  EXPECT_FALSE(rules.alive());
  EXPECT_EQ(world.activeSceneName(), "tower0");
  for (int i = 0; i < 30; ++i) world.frame(dt);
  // Looked up afresh, since the earlier reference belongs to the level that was unloaded.
  menuManager* fresh = menuManager::self.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->playing());
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(fresh->scoreDisplay->object().activeInHierarchy());
}

}  // namespace
}  // namespace spire
