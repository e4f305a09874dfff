// The level rules on a tiny level: set-up order, heights, water and drowning, the level end,
// health and score, orientation, and the statics' answers outside a level.
#include <gtest/gtest.h>

#include <vector>

#include <SDL2/SDL.h>

#include <string>

#include "core/level_events.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/render/screen_orientation.h"
#include "rules_fixture.h"

namespace spire::testing {
namespace {

using LevelRulesTest = RulesWorld;

TEST_F(LevelRulesTest, SetUpFixesTheStartFromThePlayerAndClampsTheHeight) {
  playerStartY = 3;  // start 23; top 80 leaves 57 to climb
  setUpRules = [](gameManager& g) { g.topHeight = 80; g.maxHealth = 4; };
  gameManager& g = loadLevel();
  EXPECT_FLOAT_EQ(g.startingHeight, 23);
  EXPECT_FLOAT_EQ(g.levelHeight, 50);
  EXPECT_EQ(gameManager::health, 3);
  EXPECT_EQ(world->time().targetFrameRate, 60);

  player().transform().setPosition({0, 75, 0});  // 72 above its start, under the top
  frames(1);
  EXPECT_FLOAT_EQ(g.height, 50);
  player().transform().setPosition({0, 13, 0});
  frames(1);
  EXPECT_FLOAT_EQ(g.height, 10);
  EXPECT_FLOAT_EQ(g.maxHeight, 50);
}

// The rig's lead over the player differs between camera settings; the same climb must score the
// same whichever framing is in force, and whatever orientation the screen turns to.
TEST_F(LevelRulesTest, HeightIsThePlayersClimbWhereverTheRigStands) {
  withCameraRig = true;
  playerStartY = 5;
  setUpRules = [](gameManager& g) { g.topHeight = 500; };
  gameManager& g = loadLevel();
  player().transform().setPosition({0, 45, 0});
  for (float rigY : {0.0f, 45.0f, 57.0f, 300.0f}) {
    for (bool portrait : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "rig " << rigY << (portrait ? " portrait" : " landscape"));
      g.changeOrientation(portrait);
      rig().transform().setPosition({0, rigY, 0});
      frames(1);
      EXPECT_FLOAT_EQ(g.height, 40);
    }
  }
  EXPECT_FLOAT_EQ(g.maxHeight, 40);
  EXPECT_EQ(gameManager::calculateFinalScore(), 40);
}

TEST_F(LevelRulesTest, TopBelowTheStartKeepsTheHeightAtZero) {
  setUpRules = [](gameManager& g) { g.topHeight = 10; };
  playerStartY = 5;  // top 10 lies below the start of 25; the player is not above the top yet
  gameManager& g = loadLevel();
  EXPECT_FLOAT_EQ(g.levelHeight, 0);
  player().transform().setPosition({0, 9, 0});
  frames(1);
  EXPECT_FLOAT_EQ(g.height, 0);
}

TEST_F(LevelRulesTest, WaterRisesOnlyPastSevenHundredAndNeverInAShortLevel) {
  struct Case { float top, playerY; bool rises; } cases[] = {
      {2000, 700, false},    // height exactly 700
      {2000, 700.5f, true},  // 700.5
      {520, 519, false},     // the level is only 500 high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "top " << c.top << " player " << c.playerY);
    resetRuleStatics();
    setUpRules = [&](gameManager& g) { g.topHeight = c.top; g.waterRises = true; g.waterStartHeight = 100; };
    gameManager& g = loadLevel();
    player().transform().setPosition({0, c.playerY, 0});
    frames(3);
    EXPECT_EQ(g.risingWater, c.rises);
    if (!c.rises) {
      EXPECT_FLOAT_EQ(g.waterHeight, 100);
    }
  }
}

TEST_F(LevelRulesTest, StayingUnderWaterDrownsAndOneFrameAboveResetsTheTimer) {
  withMenus = true;
  setUpRules = [](gameManager& g) {
    g.topHeight = 2000;
    g.waterRises = true;
    g.waterStartHeight = 698;
    g.drownTime = 0.51f;
  };
  gameManager& g = loadLevel();
  LogCapture log;
  player().transform().setPosition({0, 701, 0});  // height 701, just above 700: the water starts
  frames(1);
  ASSERT_TRUE(g.risingWater);
  EXPECT_TRUE(world->find("Water Notice"));  // the menus show the notice
  frames(10);  // 3 above the water: under it
  EXPECT_TRUE(gameManager::belowWater());
  EXPECT_NEAR(g.drownTimer, 10 * kDt, 1e-4f);

  player().transform().setPosition({0, 801, 0});  // far above
  frames(1);
  EXPECT_FLOAT_EQ(g.drownTimer, 0);

  player().transform().setPosition({0, g.waterHeight, 0});  // back under
  int n = framesUntil([&] { return !g.enabled(); }, 120);
  EXPECT_EQ(n, 31);  // the first frame past 0.51 s under water
  EXPECT_TRUE(log.contains("game over"));
  EXPECT_FALSE(menuManager::self->playing());  // the game-over screen is up
  EXPECT_FLOAT_EQ(world->timeScale(), 0);
  float w = g.waterHeight;
  frames(5);
  EXPECT_FLOAT_EQ(g.waterHeight, w);  // a disabled instance no longer runs the rules
}

// The rules raise their events on their own world's set, each when its state changes and once:
// listeners in another world (a rehearsal, a second test world) hear nothing.
TEST_F(LevelRulesTest, TheRulesRaiseEachEventOnceOnTheirOwnWorld) {
  setUpRules = [](gameManager& g) {
    g.topHeight = 2000;
    g.waterRises = true;
    g.waterStartHeight = 698;
    g.drownTime = 0.1f;
  };
  std::vector<std::string> heard;
  float lastHeight = -1;
  levelEvents& events = levelEvents::of(*world);
  events.levelStarted.add([&] { heard.push_back("started"); });
  events.heightChanged.add([&](float h) { lastHeight = h; });
  events.waterStarted.add([&] { heard.push_back("water"); });
  events.drowned.add([&] { heard.push_back("drowned"); });
  events.defeated.add([&] { heard.push_back("defeated"); });
  events.scoreAdded.add([&](int n, Vec2 at) { heard.push_back("score " + std::to_string(n) + " at " + std::to_string(int(at.y))); });
  events.healthChanged.add([&](int h) { heard.push_back("health " + std::to_string(h)); });
  World other;
  bool otherHeard = false;
  levelEvents::of(other).defeated.add([&] { otherHeard = true; });
  levelEvents::of(other).levelStarted.add([&] { otherHeard = true; });

  gameManager& g = loadLevel();
  gameManager::addScore(5, {1, 40});
  gameManager::adjustHealth(0);   // no change: nothing raised
  gameManager::adjustHealth(-1);  // 3 hearts: health 2 -> 1
  player().transform().setPosition({0, 701, 0});  // height 701: the water starts under the player
  frames(3);
  EXPECT_FLOAT_EQ(lastHeight, 701);
  ASSERT_GT(framesUntil([&] { return !g.enabled(); }, 120), 0);
  frames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "score 5 at 40", "health 1", "water", "drowned", "defeated"}));
  EXPECT_FALSE(otherHeard);
}

TEST_F(LevelRulesTest, TouchButtonsReachThePlayerAndTheEndStopsIt) {
  withMovement = true;
  gameManager& g = loadLevel();
  PlayerMovement* m = g.player.get();
  ASSERT_TRUE(m);  // found through the tag
  frames(1);
  // The touch buttons hold the named buttons, which the player reads in its next update.
  g.playerButtonDown(true);
  frames(1);
  EXPECT_TRUE(PlayerMovement::holdingRight);
  EXPECT_FALSE(PlayerMovement::holdingLeft);
  g.playerButtonUp(true);
  frames(1);
  EXPECT_FALSE(PlayerMovement::holdingRight);

  g.endLevel();
  EXPECT_TRUE(m->noMovement);
  ASSERT_TRUE(m->m_Body2D);
  EXPECT_EQ(m->m_Body2D->bodyType(), BodyType2D::Static);
}

TEST_F(LevelRulesTest, LevelEndsOnceStrictlyAboveTheTopAndReturnsAfterThreeSeconds) {
  withCameraRig = true;
  gameManager& g = loadLevel();
  sceneLoader::setPreviousScene(*world, "hub");
  LogCapture log;
  player().transform().setPosition({0, 77, 0});
  frames(2);
  EXPECT_FALSE(g.levelHasEnded);
  player().transform().setPosition({0, 77.01f, 0});
  frames(60);
  EXPECT_TRUE(g.levelHasEnded);
  EXPECT_EQ(log.count("level complete"), 1u);
  ASSERT_TRUE(g.cameraController);
  EXPECT_TRUE(g.cameraController->follow.holdCamera);
  EXPECT_EQ(g.cameraController->follow.holdPosition, (Vec3{0, 77.01f - 5, -40}));
  EXPECT_TRUE(log.contains("location \"level\" completed"));
  EXPECT_EQ(world->activeSceneName(), "level");

  int n = framesUntil([&] { return world->activeSceneName() == "hub"; });
  // 3 s after the end, which was 60 frames ago, plus the few frames of the change itself.
  EXPECT_GE(n, 120);
  EXPECT_LE(n, 126);
  EXPECT_FALSE(sceneLoader::previousScene.get().has_value());
}

TEST_F(LevelRulesTest, HealthScoreAndTopHeight) {
  gameManager& g = loadLevel();
  struct Case { int start, change, want; } cases[] = {
      {2, +5, 3}, {2, -10, -1}, {2, -1, 1}, {-1, +1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " + " << c.change);
    gameManager::health = c.start;
    gameManager::adjustHealth(c.change);
    EXPECT_EQ(gameManager::health, c.want);
  }

  gameManager::addScore(7, {0, 0});
  gameManager::addScore(3, {1, 1});
  g.maxHeight = 123.9f;
  gameManager::hiScore = 100;
  EXPECT_EQ(gameManager::calculateFinalScore(), 133);
  EXPECT_EQ(gameManager::hiScore, 133);
  gameManager::hiScore = 200;
  EXPECT_EQ(gameManager::calculateFinalScore(), 133);
  EXPECT_EQ(gameManager::hiScore, 200);

  EXPECT_FLOAT_EQ(gameManager::getTopHeight(), 77 + 20);
  gameManager::addTopHeight(30);
  EXPECT_FLOAT_EQ(g.topHeight, 107);
  EXPECT_FLOAT_EQ(g.levelHeight, 50);  // not recomputed
}

TEST_F(LevelRulesTest, StaticsAnswerHarmlesslyOutsideALevel) {
  gameManager::health = 1;
  EXPECT_FALSE(gameManager::belowWater());
  EXPECT_FLOAT_EQ(gameManager::getTopHeight(), 0);
  EXPECT_EQ(gameManager::calculateFinalScore(), 0);
  gameManager::addScore(5, {0, 0});
  gameManager::addTopHeight(5);
  gameManager::startRisingWater();
  gameManager::gameOver();
  gameManager::adjustHealth(+9);
  EXPECT_EQ(gameManager::health, 3);
}

TEST_F(LevelRulesTest, ASecondRulesInstanceLeavesTheFirstInCharge) {
  gameManager& g = loadLevel();
  gameManager::health = 0;
  SceneObject& other = world->createObject("Second Rig");
  gameManager& second = other.addComponent<gameManager>();
  EXPECT_EQ(gameManager::self.get(), &g);
  EXPECT_EQ(gameManager::health, 0);  // its set-up did not run
  world->destroyImmediate(rig());
  EXPECT_FALSE(gameManager::self.alive());  // a destroyed instance counts as absent
  (void)second;
}

TEST_F(LevelRulesTest, OnlyTheUprightPortraitCountsAsPortrait) {
  withCameraRig = true;
  auto& screen = world->addSystem<ScreenOrientationSystem>();
  screen.forced = DeviceOrientation::LandscapeLeft;
  std::vector<bool> heard;
  levelEvents::of(*world);  // the world's signals, where the static adds the listener
  gameManager::changedOrientation.add([&heard](bool portrait) { heard.push_back(portrait); });
  gameManager& g = loadLevel();
  ASSERT_EQ(heard, std::vector<bool>{false});  // the first step at creation chooses the settings
  EXPECT_EQ(g.currentOrientation, DeviceOrientation::LandscapeLeft);
  cameraController* cam = g.cameraController.get();
  ASSERT_TRUE(cam);
  frames(1);  // whichever of the rig's components is created first, the choice holds
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(cam->currentSettings.name, "landscape");

  struct Case { DeviceOrientation o; bool portrait; } cases[] = {
      {DeviceOrientation::Portrait, true},
      {DeviceOrientation::PortraitUpsideDown, false},
      {DeviceOrientation::LandscapeRight, false},
      {DeviceOrientation::Portrait, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.o));
    heard.clear();
    screen.forced = c.o;
    frames(3);  // raised once per change, not every frame
    EXPECT_EQ(heard, std::vector<bool>{c.portrait});
    EXPECT_EQ(cam->currentSettings.name, c.portrait ? "portrait" : "landscape");
  }
  // Rotation is offered in every direction the device allows, again whenever the game returns.
  EXPECT_EQ(std::string(SDL_GetHint(SDL_HINT_ORIENTATIONS)), "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_Event back{};
  back.type = SDL_APP_DIDENTERFOREGROUND;
  InputSystem::of(*world).handleSdlEvent(back);
  EXPECT_EQ(std::string(SDL_GetHint(SDL_HINT_ORIENTATIONS)), "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");

  // Without a forced value the window shape decides: the default window is taller than wide.
  screen.forced.reset();
  heard.clear();
  frames(1);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace spire::testing
