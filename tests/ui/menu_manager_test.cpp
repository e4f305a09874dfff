/*
 * Drives the pause and game-over menus of a real level scene through opening, closing, game over,
 * focus loss, leaving and restarting. Each test loads the level from a registry of scene builders,
 * runs frames by hand, and follows three linked things: which of the game and menu objects is
 * active, the world's time scale, and the countdown that keeps play frozen while a menu leaves.
 * Frames advance in real seconds even at time scale 0, which is how that countdown can finish. The
 * current menu manager, the high score and the loading flag are static, so setup resets the last
 * two and tests look up the manager again after a reload.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/graphics.h"
#include "scenes/audio_parts.h"
#include "scenes/tower_menus.h"
#include "ui/block_menu.h"
#include "ui/menu_manager.h"
#include "ui/score_text.h"

namespace spire {
namespace {

// A level with nothing but the menus and the level rules, and a main menu to leave to.
class MenuManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game-over test raises the static high score to 163; without this reset, tests would
    // depend on the order they run in.
    gameManager::hiScore = 0;
    sceneLoader::loading = false;
    // The registry stores functions, not built scenes, so loading "level" a second time yields
    // entirely new objects, which the restart test relies on.
    auto registry = std::make_shared<SceneRegistry>();
    registry->add("level", [](Scene& s) {
      addAudioManager(s, sceneMusic::tower);
      addTowerMenus(s);
      s.createObject("rig").addComponent<gameManager>().temporarySkip = true;
    });
    registry->add("mainMenu", [](Scene& s) { s.createObject("menu backdrop"); });
    world = std::make_unique<World>(registry);
  }
  // The flag is static and a test may end in the middle of a load, so it is cleared here as well
  // for whatever runs next.
  void TearDown() override { sceneLoader::loading = false; }

  // The time scale is set before the load because the menu remembers the one it finds while
  // loading. The returned reference is good only until the scene is left or reloaded.
  menuManager& load(float timeScale = 1) {
    world->setTimeScale(timeScale);
    world->loadSceneNow("level");
    menuManager* m = menuManager::self.get();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  void run(float seconds, float dt = 1.0f / 60) {
    // The small margin absorbs float error in the running sum: ten steps of 0.1 may end a hair
    // below 1 and would otherwise buy an eleventh frame.
    for (float t = 0; t < seconds - 1e-4f; t += dt) world->frame(dt);
  }
  bool gameShown(menuManager& m) { return m.GAME->activeSelf() && !m.MENU->activeSelf(); }
  // The clips of the one-shot sounds started since the last call.
  std::vector<std::string> newSounds() {
    std::vector<std::string> out;
    // Each one-shot sound appears as a child of the audio manager, so the child count serves as a
    // bookmark. This holds as long as children are appended and none go away between two calls.
    SceneObject& desk = audioManager::self->object();
    for (size_t i = seenSounds_; i < desk.childCount(); ++i)
      if (auto* src = desk.child(i)->getComponent<AudioSource>(); src && src->clip) out.push_back(src->clip->name());
    seenSounds_ = desk.childCount();
    return out;
  }
  size_t seenSounds_ = 0;

  std::unique_ptr<World> world;
};

TEST_F(MenuManagerTest, FirstFrameShowsTheGameAndRestoresTheRememberedTimeScale) {
  menuManager& m = load(0.5f);
  // Read before any frame has run, so the value was taken during the load and not by the first
  // update.
  EXPECT_FLOAT_EQ(m.timeScale, 0.5f);
  // Whatever the scene data or an earlier frame left behind, the first frame puts play back.
  m.MENU->setActive(true);
  m.GAME->setActive(false);
  world->setTimeScale(0);
  world->frame(1.0f / 60);
  EXPECT_TRUE(gameShown(m));
  EXPECT_FLOAT_EQ(world->timeScale(), 0.5f);
  EXPECT_TRUE(m.playing());
}

TEST_F(MenuManagerTest, ZeroTimeScaleIsNeverRemembered) {
  menuManager& m = load(0.8f);
  world->frame(1.0f / 60);
  // Opening sets the scale to 0, so from here on the world no longer holds the value to go back
  // to; only the menu does.
  m.openMenu();
  EXPECT_EQ(world->timeScale(), 0);
  m.openMenu();  // opened again while frozen: 0.8 stays the value to restore
  EXPECT_FLOAT_EQ(m.timeScale, 0.8f);
  m.closeMenu(m.mainMenu.get());
  run(2);
  EXPECT_FLOAT_EQ(world->timeScale(), 0.8f);
}

TEST_F(MenuManagerTest, ClosingKeepsTheGameFrozenForTheTransitionInRealTime) {
  menuManager& m = load();
  world->frame(0.1f);
  m.openMenu();
  run(1, 0.1f);
  ASSERT_TRUE(m.pauseOpen());
  // Must be set before closing, since closeMenu starts the countdown from it.
  m.mainMenu->transitionTime = 0.5f;
  int resumed = 0;
  // The address of the counter is the key for removing the listener, which has to happen before
  // the counter goes out of scope.
  menuManager::onResume.add(&resumed, [&resumed] { ++resumed; });
  m.closeMenu(m.mainMenu.get());
  menuManager::onResume.remove(&resumed);
  EXPECT_EQ(resumed, 1);
  EXPECT_FLOAT_EQ(m.exitTimer, 0.5f);
  // Four frames leave about 0.1 of the 0.5 s, so both the freeze and the menu must still hold.
  for (int i = 0; i < 4; ++i) {
    world->frame(0.1f);
    EXPECT_EQ(world->timeScale(), 0) << "after " << (i + 1) * 0.1 << " s";
    EXPECT_TRUE(m.MENU->activeSelf());
  }
  world->frame(0.1f);  // 0.5 s: the countdown reaches 0 but is not below it yet
  EXPECT_EQ(world->timeScale(), 0);
  world->frame(0.1f);
  EXPECT_EQ(world->timeScale(), 1);  // in one step
  EXPECT_TRUE(gameShown(m));
  EXPECT_FALSE(m.mainMenu->object().activeSelf());
}

TEST(GameOverScoreText, HasTheExactLinesAndMarkup) {
  EXPECT_EQ(gameOverScoreText(123.9f, 40, 163, 163),
            "HEIGHT:123 COINS: 40\n TOTAL SCORE: 163\n\n<size='12'>HIGH SCORE: 163");
  // Truncation is toward zero, not down.
  EXPECT_EQ(gameOverScoreText(-0.5f, 0, 0, 7), "HEIGHT:0 COINS: 0\n TOTAL SCORE: 0\n\n<size='12'>HIGH SCORE: 7");
}

TEST_F(MenuManagerTest, GameOverFreezesShowsItsMenuAndANewHighScore) {
  menuManager& m = load();
  world->frame(1.0f / 60);
  gameManager* rules = gameManager::self.get();
  ASSERT_NE(rules, nullptr);
  // 123.9 and 40 make a total of 163 once the fraction is gone, which beats the high score of 100
  // set below; text and stored record must both show the new value.
  rules->maxHeight = 123.9f;
  rules->score = 40;
  gameManager::hiScore = 100;
  menuManager::gameOver();
  EXPECT_EQ(world->timeScale(), 0);
  EXPECT_FALSE(m.GAME->activeSelf());
  EXPECT_TRUE(m.MENU->activeSelf());
  EXPECT_TRUE(m.gameOverMenu->object().activeSelf());
  EXPECT_FALSE(m.mainMenu->object().activeSelf());
  // Checks the whole chain of parents: the score could be active itself and still be invisible
  // under a menu that is off.
  ASSERT_TRUE(m.scoreDisplay->object().activeInHierarchy());
  EXPECT_EQ(m.scoreDisplay->text, "HEIGHT:123 COINS: 40\n TOTAL SCORE: 163\n\n<size='12'>HIGH SCORE: 163");
  EXPECT_EQ(gameManager::hiScore, 163);
  // The game over stays: no countdown unfreezes it, and the back key does not pause over it.
  InputSystem::of(*world).pressButton("Back");
  run(3);
  EXPECT_EQ(world->timeScale(), 0);
  EXPECT_TRUE(m.gameOverMenu->object().activeSelf());
  EXPECT_FALSE(m.mainMenu->object().activeSelf());
}

TEST_F(MenuManagerTest, WaterNoticeLastsFourSecondsOfUnfrozenPlay) {
  menuManager& m = load();
  world->frame(0.05f);
  menuManager::showWaterNotification();
  EXPECT_TRUE(m.waterNotification->activeSelf());
  // Uses up 2 of the notice's 4 seconds before the freeze.
  run(2, 0.05f);
  m.openMenu();
  run(10, 0.05f);  // frozen: the notice waits with the game
  EXPECT_TRUE(m.waterNotification->activeSelf());
  m.closeMenu(m.mainMenu.get());
  // The extra 0.1 s is needed because play resumes only once the countdown is below 0, not at 0.
  // At most about two frames of it count towards the notice.
  run(m.mainMenu->transitionTime + 0.1f, 0.05f);
  ASSERT_EQ(world->timeScale(), 1);
  // Brings the unfrozen time to between 3.8 and 3.9 s, just short of the limit; the 0.4 s after it
  // goes past 4.
  run(1.8f, 0.05f);
  EXPECT_TRUE(m.waterNotification->activeSelf());
  run(0.4f, 0.05f);
  EXPECT_FALSE(m.waterNotification->activeSelf());
}

TEST_F(MenuManagerTest, BackKeyAndFocusLossPauseAndTheBackKeyResumes) {
  menuManager& m = load();
  InputSystem& input = InputSystem::of(*world);
  world->frame(1.0f / 60);
  // Press and release each get a frame of their own, so that the next tap counts as a new press
  // and not as a button still held.
  auto tapBack = [&] {
    input.pressButton("Back");
    world->frame(1.0f / 60);
    input.releaseButton("Back");
    world->frame(1.0f / 60);
  };
  tapBack();
  EXPECT_TRUE(m.pauseOpen());
  EXPECT_EQ(world->timeScale(), 0);
  tapBack();
  // A countdown at 0 or above is still running; below 0 there is none.
  EXPECT_GE(m.exitTimer, 0) << "the pause menu is flying out";
  run(m.mainMenu->transitionTime + 0.1f);
  EXPECT_TRUE(m.playing());
  EXPECT_EQ(world->timeScale(), 1);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The event goes straight to the input system, and the pause must be there before another frame
  // runs.
  input.handleSdlEvent(focus);
  EXPECT_TRUE(m.pauseOpen());
  // Losing focus again over an open menu changes nothing.
  input.handleSdlEvent(focus);
  world->frame(1.0f / 60);
  EXPECT_TRUE(m.pauseOpen());
  // A gamepad starts on the first button: confirming resumes.
  input.pressButton("Submit");
  world->frame(1.0f / 60);
  input.releaseButton("Submit");
  EXPECT_GE(m.exitTimer, 0);
}

TEST_F(MenuManagerTest, BackKeyDuringTheCountdownSendsTheMenuOutAgain) {
  menuManager& m = load();
  world->frame(1.0f / 60);
  m.openMenu();
  run(1);
  m.closeMenu(m.mainMenu.get());
  run(0.3f);
  int resumed = 0;
  // Added after the first closeMenu, so both calls counted below come from the one press of the
  // back key.
  menuManager::onResume.add(&resumed, [&resumed] { ++resumed; });
  InputSystem::of(*world).pressButton("Back");
  world->frame(1.0f / 60);
  menuManager::onResume.remove(&resumed);
  EXPECT_EQ(resumed, 2) << "closeMenu fires once and the back key once more";
  // The countdown is back at its full length, not yet shortened by this frame, since the tolerance
  // is far below 1/60.
  EXPECT_NEAR(m.exitTimer, m.allMenus[0]->transitionTime, 1e-5);
  EXPECT_EQ(world->timeScale(), 0);
}

TEST_F(MenuManagerTest, LeavingHidesTheMenuAtOnceAndLoadsThroughTheSceneLoader) {
  menuManager& m = load();
  world->frame(1.0f / 60);
  ASSERT_TRUE(audioManager::self.alive());
  // Discards whatever sounds the level started on its own, so the next call returns only those of
  // the menu.
  newSounds();
  m.openMenu();
  EXPECT_EQ(newSounds(), std::vector<std::string>{"menu-open"});
  run(1);
  m.gameOverMenu->showInstant(false);  // an instant switch makes no sound
  EXPECT_TRUE(newSounds().empty());
  m.loadScene("mainMenu");
  EXPECT_EQ(newSounds(), std::vector<std::string>{"menu-click"});
  EXPECT_FALSE(m.canvas->enabled());
  // The load takes a number of frames; the limit of 600, ten seconds, keeps a load that never ends
  // from hanging the test.
  for (int i = 0; i < 600 && world->activeSceneName() != "mainMenu"; ++i) world->frame(1.0f / 60);
  EXPECT_EQ(world->activeSceneName(), "mainMenu");
  EXPECT_EQ(world->timeScale(), 1) << "the next scene does not start frozen";
}

TEST_F(MenuManagerTest, RestartReloadsTheLevelWithAFreshMenu) {
  menuManager& first = load();
  world->frame(1.0f / 60);
  first.openMenu();
  run(1);
  // The scene name is the same before and after a restart, so only a handle that notices the old
  // manager's death can prove that the level was rebuilt. The plain reference dangles from then
  // on.
  Ref<menuManager> old(first);
  first.reloadLevel();
  EXPECT_FALSE(first.MENU->activeSelf());
  for (int i = 0; i < 600 && old.alive(); ++i) world->frame(1.0f / 60);
  run(2);
  menuManager* fresh = menuManager::self.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old.alive());
  EXPECT_EQ(world->activeSceneName(), "level");
  EXPECT_TRUE(fresh->playing());
  EXPECT_EQ(world->timeScale(), 1);
}

}  // namespace
}  // namespace spire
