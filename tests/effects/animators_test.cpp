/*
 * Steps a small world frame by frame and checks what the effects leave behind: texture offsets on
 * materials, and an object's local position. Scrolling has to run on real time and write to a
 * renderer's own material, while the bounce follows world time from a rest place and phase taken
 * on its first frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/scrolling_uv.h"
#include "effects/sine_bounce.h"
#include "effects/ui_scrolling_uv.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphics.h"

namespace spire {
namespace {

TEST(Animators, ScrollingKeepsMovingWhileTheGameIsFrozen) {
  World world;
  SceneObject& o = world.createObject("water");
  auto& mr = o.addComponent<MeshRenderer>();
  auto shared = Material::create("Standard");
  mr.sharedMaterials = {shared};
  auto& s = o.addComponent<ScrollingUV>();
  s.uvAnimationRate = {0.5f, -1};
  SceneObject& ui = world.createObject("banner");
  auto& img = ui.addComponent<Image>();
  auto& u = ui.addComponent<UIScrollingUV>();
  u.uvAnimationRate = {2, 0};

  world.setTimeScale(0);
  // 30 frames of 1/60 s make 0.5 s, so the rates 0.5, -1 and 2 give offsets of 0.25, -0.5 and 1.0.
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);  // half a second of real time
  EXPECT_NEAR(s.uvOffset.x, 0.25f, 1e-4f);
  EXPECT_NEAR(s.uvOffset.y, -0.5f, 1e-4f);
  EXPECT_NEAR(mr.materialAt(0).getTextureOffset("_MainTex").x, 0.25f, 1e-4f);
  EXPECT_EQ(shared->getTextureOffset("_MainTex"), (Vec2{0, 0})) << "the shared material is left alone";
  ASSERT_TRUE(img.material);
  EXPECT_NEAR(img.material->getTextureOffset("_MainTex").x, 1.0f, 1e-4f);

  // A disabled renderer keeps its offset; the counter still runs.
  mr.setEnabled(false);
  world.frame(1.0f / 60);
  EXPECT_NEAR(mr.materialAt(0).getTextureOffset("_MainTex").x, 0.25f, 1e-4f);
  EXPECT_GT(s.uvOffset.x, 0.25f);
}

TEST(Animators, SineBounceBobsAroundItsRestPlaceOutOfStepWithItsNeighbours) {
  World world;
  SceneObject& parent = world.createObject("shelf");
  parent.transform().setPosition({3, 0, 0});
  SceneObject& o = world.createObject("coin", &parent);
  o.transform().setLocalPosition({0, 4, 0});  // world (3, 4, 0): phase 5
  auto& b = o.addComponent<sineBounce>();
  b.amplitude = 0.5f;
  b.frequency = 2;
  // One frame runs first so the component can take its rest place and phase. The phase is the
  // length of the world position, sqrt(9 + 16) = 5, so objects in different places can swing out
  // of step.
  world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(b.offset, 5.0f);
  EXPECT_EQ(b.pos, (Vec3{0, 4, 0})) << "the rest place is local";
  for (int i = 0; i < 20; ++i) world.frame(1.0f / 60);
  double t = world.time().time;
  EXPECT_NEAR(o.transform().localPosition().y, 4 + 0.5f * std::sin(t * 2 + 5), 1e-4);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0);
}

}  // namespace
}  // namespace spire
