// Scene changes behind the wipe: the freeze while it closes, the held background load, the
// reopening, dropped requests, additive loads and unloads, the way back, and an unknown name.
#include <gtest/gtest.h>

#include "core/circle_transition.h"
#include "core/fade_out_image.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/core/log.h"
#include "platform/ui/graphics.h"
#include "rules_fixture.h"

namespace spire::testing {
namespace {

using SceneChangeTest = RulesWorld;

TEST_F(SceneChangeTest, ChangeFreezesWhileTheWipeClosesThenLoadsAndReopens) {
  withWipe = true;
  world->loadSceneNow("a");
  circleWipeRenderer::_radius = 0.9f;  // open
  LogCapture log;
  RoutineHandle change;
  duringNextFrame([&] { change = sceneLoader::loadScene(*world, "b"); });
  ASSERT_TRUE(change);
  EXPECT_TRUE(sceneLoader::loading);
  EXPECT_FLOAT_EQ(world->timeScale(), 0);

  // Closing from 0.9 toward -0.6 at one unit per real second: frozen the whole way, still in "a".
  int closing = 1;
  while (world->timeScale() == 0 && closing < 200) {
    EXPECT_EQ(world->activeSceneName(), "a");
    world->frame(kDt);
    ++closing;
  }
  // Below -0.4 after 1.3 s (78 renders); the routine sees it in the frame after.
  EXPECT_NEAR(closing, 80, 1);
  EXPECT_EQ(world->activeSceneName(), "a");
  ASSERT_TRUE(sceneLoader::async);

  int n = framesUntil([&] { return world->activeSceneName() == "b"; }, 10);
  EXPECT_GT(n, 0);
  EXPECT_TRUE(change.done());
  EXPECT_FALSE(sceneLoader::loading);
  EXPECT_FLOAT_EQ(circleWipeRenderer::_targetRadius, 1);
  EXPECT_TRUE(log.contains("closing for \"b\""));
  EXPECT_TRUE(log.contains("loading \"b\""));
  EXPECT_TRUE(log.contains("opening on \"b\""));
  frames(60);
  EXPECT_NEAR(circleWipeRenderer::_radius, 0.9f, 1e-5f);
}

TEST_F(SceneChangeTest, FrozenWipeOpensInAboutPointNineSecondsOfRealTime) {
  circleWipeRenderer::_radius = 0;
  circleWipeRenderer::_targetRadius = 1;
  circleWipe wipe;
  int frames = 0;
  // Time scale 0: the scaled step is 0, the unscaled one a 60th of a second.
  while (circleWipeRenderer::_radius < 0.9f - 1e-5f && frames < 200) {
    circleWipeRenderer::step(wipe.speed, 0, kDt);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 0.9f, 1.5f * kDt);
  EXPECT_FLOAT_EQ(circleWipeRenderer::_radius, 0.9f);
  circleWipeRenderer::step(wipe.speed, 0, kDt);
  EXPECT_FLOAT_EQ(circleWipeRenderer::_radius, 0.9f);  // settles there, no overshoot
  EXPECT_FALSE(circleWipeRenderer::covering());
  circleWipeRenderer::_targetRadius = -0.5f;
  EXPECT_TRUE(circleWipeRenderer::covering());
}

TEST_F(SceneChangeTest, RequestsDuringAChangeAreDroppedAndTheWayBackIsForgotten) {
  world->loadSceneNow("a");
  RoutineHandle first = sceneLoader::loadScene(*world, "b");
  RoutineHandle second = sceneLoader::loadScene(*world, "hub");
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(sceneLoader::unloadScene(*world, "a"));
  sceneLoader::previousScene = "hub";
  sceneLoader::loadPreviousScene(*world);  // dropped, and still forgets the way back
  EXPECT_FALSE(sceneLoader::previousScene.get().has_value());
  framesUntil([&] { return first.done(); }, 20);
  frames(2);
  EXPECT_EQ(world->activeSceneName(), "b");
}

TEST_F(SceneChangeTest, TheWayBackDefaultsToTheMainMenu) {
  struct Case { const char* recorded; const char* want; } cases[] = {
      {nullptr, "mainMenu"},
      {"a", "a"},  // recorded from the active scene
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    resetRuleStatics();
    world->loadSceneNow("a");
    if (c.recorded) sceneLoader::setPreviousScene(*world);
    world->loadSceneNow("b");
    sceneLoader::loadPreviousScene(*world);
    EXPECT_GT(framesUntil([&] { return world->activeSceneName() == c.want; }, 20), 0);
    EXPECT_FALSE(sceneLoader::previousScene.get().has_value());
  }
}

TEST_F(SceneChangeTest, SideScenesAreAddedAndRemovedWithTheWipeLeftClosed) {
  world->loadSceneNow("a");
  circleWipeRenderer::_radius = 0.9f;
  RoutineHandle add = sceneLoader::loadScene(*world, "side", true);
  framesUntil([&] { return add.done(); }, 20);
  frames(2);
  EXPECT_TRUE(world->getSceneByName("a"));
  EXPECT_TRUE(world->getSceneByName("side"));
  EXPECT_EQ(world->activeSceneName(), "a");
  EXPECT_FLOAT_EQ(circleWipeRenderer::_radius, 0);
  EXPECT_FLOAT_EQ(circleWipeRenderer::_targetRadius, -0.5f);  // the caller opens it

  RoutineHandle remove = sceneLoader::unloadScene(*world, "side");
  ASSERT_TRUE(remove);
  framesUntil([&] { return remove.done(); }, 20);
  EXPECT_FALSE(world->getSceneByName("side"));
  EXPECT_TRUE(world->getSceneByName("a"));
  EXPECT_FLOAT_EQ(circleWipeRenderer::_targetRadius, -0.5f);
  EXPECT_FALSE(sceneLoader::loading);
}

TEST_F(SceneChangeTest, UnknownSceneReopensTheWipeAndUnfreezes) {
  world->loadSceneNow("a");
  LogCapture log;
  for (bool unload : {false, true}) {
    SCOPED_TRACE(unload ? "unload" : "load");
    RoutineHandle change = unload ? sceneLoader::unloadScene(*world, "nowhere") : sceneLoader::loadScene(*world, "nowhere");
    EXPECT_GT(framesUntil([&] { return change.done(); }, 20), 0);
    EXPECT_FALSE(sceneLoader::loading);
    EXPECT_FLOAT_EQ(world->timeScale(), 1);
    EXPECT_FLOAT_EQ(circleWipeRenderer::_targetRadius, 1);
    EXPECT_EQ(world->activeSceneName(), "a");
  }
  EXPECT_EQ(log.count("no scene named \"nowhere\""), 2u);
  // The loader is usable again.
  RoutineHandle next = sceneLoader::loadScene(*world, "b");
  EXPECT_TRUE(next);
}

TEST_F(SceneChangeTest, ALoaderDestroyedMidChangeDoesNotLeaveTheGameFrozen) {
  world->loadSceneNow("a");
  withWipe = true;
  world->createObject("Wipe").addComponent<wipeDriver>();
  circleWipeRenderer::_radius = 0.9f;
  duringNextFrame([&] { sceneLoader::loadScene(*world, "b"); });
  frames(3);  // still closing
  ASSERT_TRUE(sceneLoader::loading);
  world->destroyImmediate(sceneLoader::self->object());
  EXPECT_FALSE(sceneLoader::loading);
  EXPECT_FLOAT_EQ(world->timeScale(), 1);
  EXPECT_TRUE(sceneLoader::loadScene(*world, "b"));
}

TEST_F(SceneChangeTest, FadeOutImageGoesInTheFirstFrameAfterItsTime) {
  world->loadSceneNow("a");
  SceneObject& o = world->createObject("Flash");
  Image& image = o.addComponent<Image>();
  image.color = Rgba(0.2f, 0.4f, 0.6f, 0.3f);
  fadeOutImage& fade = o.addComponent<fadeOutImage>();
  fade.image = Ref<Image>(image);
  fade.time = 2;
  // Created before the image was linked: take its colour now, as a scene would have it.
  fade.onCreate();
  EXPECT_FLOAT_EQ(image.color.a, 1);
  Ref<SceneObject> flash(o);
  const float dt = 0.0625f;  // exact in binary, so 32 frames are exactly 2 s
  for (int i = 0; i < 16; ++i) world->frame(dt);
  EXPECT_FLOAT_EQ(image.color.a, 0.5f);  // the default curve fades linearly
  EXPECT_FLOAT_EQ(image.color.b, 0.6f);
  for (int i = 0; i < 16; ++i) world->frame(dt);
  EXPECT_TRUE(flash.alive());
  world->frame(dt);
  EXPECT_FALSE(flash.alive());
}

}  // namespace
}  // namespace spire::testing

namespace spire::testing {
namespace {

TEST_F(SceneChangeTest, CameraTransitionMovesItsOwnRadiusAndStepsAsideWhenDisabled) {
  world->loadSceneNow("a");
  SceneObject& cam = world->createObject("Camera");
  cam.addComponent<Camera>();
  circleTransition& t = cam.addComponent<circleTransition>();
  t.speed = 2;
  t.radius = 0.25f;
  t.curve = AnimationCurve::linear(0, 0, 1, 0.5f);
  circleTransition::_radius = 1;
  LogCapture log;
  t.setTarget();
  EXPECT_FLOAT_EQ(circleTransition::_targetRadius, 0.25f);
  EXPECT_TRUE(log.contains("(0, 0, 0, 0.5) (1, 0.5, 0.5, 0)"));

  ASSERT_TRUE(t.renderImage(0, 0.1f));  // frozen: moves by speed x real time
  EXPECT_FLOAT_EQ(circleTransition::_radius, 0.8f);
  EXPECT_FLOAT_EQ(circleTransition::m_Material->getFloat("_Radius"), 0.4f);
  ASSERT_TRUE(t.renderImage(1, 0.1f));  // close enough for a scaled step: snaps
  EXPECT_FLOAT_EQ(circleTransition::_radius, 0.25f);
  t.setEnabled(false);
  EXPECT_FALSE(t.renderImage(0, 0.1f));
  circleTransition::_radius = 0;
  circleTransition::_targetRadius = 1;
}

}  // namespace
}  // namespace spire::testing
