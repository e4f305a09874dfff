// The light around the player and the small render helpers.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "view/custom_camera_culling.h"
#include "view/lighting_settings.h"
#include "view/render_camera_at_interval.h"
#include "view/set_tower_radius.h"
#include "view/static_scenery.h"
#include "view/toggle_visiblity_orientation.h"
#include "view/waterfall_animator.h"

namespace spire {
namespace {

// Checks what the lighting, culling, scenery and waterfall components leave behind after a known
// number of frames. Each test gets its own world with a render system and a camera tagged
// "MainCamera" at z -10, adds the component under test, steps time with `seconds`, then reads the
// result. Much of it is read from `RenderSystem::globals()`, which is reached without a world and
// so is shared between tests; it is cleared before and after each one. Components act during
// frames, so a step has to come between changing the scene and checking it.
struct Lit : ::testing::Test {
  World world;
  RenderSystem* rs = nullptr;
  Camera* cam = nullptr;
  void SetUp() override {
    RenderSystem::globals().clear();
    rs = &world.getOrAddSystem<RenderSystem>();  // the null renderer: no GL needed
    SceneObject& c = world.createObject("camera");
    c.setTag("MainCamera");
    c.transform().setPosition({0, 0, -10});
    cam = &c.addComponent<Camera>();
  }
  void TearDown() override {
    RenderSystem::globals().clear();
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s is 6 frames and 4.9 s is 294, even if the
    // float product lands just under the whole number.
    for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) world.frame(1.0f / 60);
  }
};

TEST_F(Lit, TheLightFollowsThePlayerOnScreenAndSwitchesOff) {
  SceneObject& p = world.createObject("player");
  p.setTag("Player");
  p.transform().setPosition({2.5f, 0, 0});  // a quarter view right of the centre (size 5 on 540 x 960)
  auto& l = world.createObject("light").addComponent<lightingSettings>();
  seconds(0.1f);
  Vec4 v = RenderSystem::globals().getVector("_lightingSettings");
  // Half the view is 5 x 540 / 960 = 2.8125 wide, so the player at 2.5 lands 0.444 right of the
  // middle, at about 0.944 of the screen.
  EXPECT_NEAR(v.x, 0.5f + 2.5f / (5 * 540.0f / 960) / 2, 1e-3);
  EXPECT_NEAR(v.y, 0.5f, 1e-3);
  EXPECT_NEAR(v.z, 0.95f, 0.032f);
  EXPECT_FLOAT_EQ(v.w, 0.4f);
  EXPECT_EQ(RenderSystem::globals().getVector("_lightDir").x, 1);
  l.toggleLighting();
  seconds(0.1f);
  EXPECT_NEAR(RenderSystem::globals().getVector("_lightingSettings").z, -950, 0.032f);
  // Read back with no frame in between, so this is what the static call itself writes.
  lightingSettings::blackout();
  EXPECT_EQ(RenderSystem::globals().getVector("_lightingSettings"), (Vec4{0, 0, 0, 2}));
}

TEST_F(Lit, FiveSecondsInTheWipeTurnsBlack) {
  RenderSystem::globals().setColor("_transitionColor", Rgba::white());
  world.createObject("light").addComponent<lightingSettings>();
  // Stops 0.1 s short of the five seconds, and the next step ends 0.1 s past them, so rounding in
  // the summed frame times cannot tip either check.
  seconds(4.9f);
  EXPECT_EQ(RenderSystem::globals().getColor("_transitionColor"), Rgba::white());
  seconds(0.2f);
  EXPECT_EQ(RenderSystem::globals().getColor("_transitionColor"), Rgba::black());
}

TEST_F(Lit, CullingIsShiftedWithoutMovingThePicture) {
  auto& c = cam->object().addComponent<customCameraCulling>();
  c.offset = {3, 0, 0};
  seconds(1.0f / 60);
  Vec4 p{1, 1, 0, 1};
  Vec4 culled = cam->cullingMatrix() * p;
  // With the offset of 3, the culling matrix must put x = 1 where the drawn view puts x = 4.
  Vec4 moved = cam->viewProjection() * Vec4{4, 1, 0, 1};
  EXPECT_NEAR(culled.x, moved.x, 1e-5);
  EXPECT_NEAR(culled.y, moved.y, 1e-5);
}

TEST_F(Lit, AnIntervalCameraDrawsFiveTimesASecond) {
  SceneObject& o = world.createObject("slow");
  Camera& slow = o.addComponent<Camera>();
  o.addComponent<renderCameraAtInterval>();
  int draws = 0;
  // Comparing addresses leaves the main camera's draws out. The callback holds references to
  // locals, so no frame may run after this test's body ends.
  rs->beginCameraRendering.add([&](Camera& c) { draws += &c == &slow; });
  seconds(1);
  EXPECT_EQ(draws, 5);
  EXPECT_FALSE(slow.enabled());
}

TEST_F(Lit, SceneryTurnsWithTheRigOnlyWhileTheTowerBends) {
  auto& tower = world.createObject("tower").addComponent<setTowerRadius>();
  tower.Radius = 30;
  SceneObject& s = world.createObject("hills");
  s.transform().setPosition({0, 7, 0});
  s.addComponent<staticScenery>().rotateAmount = 0.5f;
  cam->transform().setPosition({6, 0, -10});
  seconds(1.0f / 60);
  EXPECT_EQ(s.transform().position(), (Vec3{6, 7, 60}));
  // 6 x 0.5 x 30 / 180 gives a turn of 0.5 degrees.
  EXPECT_NEAR(s.transform().eulerAngles().y, 6 * 0.5f * 30 / 180, 1e-3);
  tower.enableBending = false;
  cam->transform().setPosition({20, 0, -10});
  seconds(1.0f / 60);
  // The camera went on to 20, but with bending off the hills keep the x of the last bent frame.
  EXPECT_EQ(s.transform().position().x, 6);
}

TEST_F(Lit, OrientationShowsOneSetOfObjects) {
  SceneObject& up = world.createObject("up");
  SceneObject& wide = world.createObject("wide");
  auto& t = world.createObject("toggle").addComponent<toggleVisiblityOrientation>();
  t.portraitObjects = {Ref<SceneObject>(&up)};
  t.landscapeObjects = {Ref<SceneObject>(&wide)};
  seconds(1.0f / 60);
  gameManager::changedOrientation.invoke(false);
  EXPECT_FALSE(up.activeSelf());
  EXPECT_TRUE(wide.activeSelf());
  gameManager::changedOrientation.invoke(true);
  EXPECT_TRUE(up.activeSelf());
  EXPECT_FALSE(wide.activeSelf());
  world.destroyImmediate(t.object());
  // The event is static and outlives the component, so destroying the object has to unsubscribe
  // it; a handler still attached would hide `up` here.
  gameManager::changedOrientation.invoke(false);  // nobody listens any more
  EXPECT_TRUE(up.activeSelf());
}

TEST_F(Lit, AWaterfallGrowsInOverASecondOnItsOwnMaterial) {
  auto shared = Material::create("Standard");
  shared->setColor({0.2f, 0.4f, 1, 1});
  SceneObject& o = world.createObject("fall");
  auto& a = o.addComponent<MeshRenderer>();
  auto& b = world.createObject("fall2").addComponent<MeshRenderer>();
  a.sharedMaterial = b.sharedMaterial = shared;
  auto& w = o.addComponent<waterfallAnimator>();
  w.renderers = {Ref<MeshRenderer>(&a), Ref<MeshRenderer>(&b)};
  seconds(0.5f);
  ASSERT_TRUE(w.fallMaterial);
  EXPECT_NE(w.fallMaterial, shared);
  EXPECT_EQ(b.sharedMaterial, w.fallMaterial);
  EXPECT_EQ(w.fallMaterial->color(), shared->color());
  // 30 of the 60 frames have run; the tolerance is a little over one frame's step of 1/60.
  EXPECT_NEAR(w.fallMaterial->getFloat("_BottomThreshold"), 0.5f, 0.02f);
  // The threshold goes only to the animator's own material, so other users of the shared one do
  // not change.
  EXPECT_FALSE(shared->has("_BottomThreshold"));
  seconds(0.6f);
  EXPECT_FALSE(w.enabled());
  EXPECT_LT(w.threshold, 0);
}

}  // namespace
}  // namespace spire
