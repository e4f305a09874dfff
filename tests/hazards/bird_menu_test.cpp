// The sand bird's patrol and wing swing over long runs at several frame rates and through a
// pause, and the main-menu walkers' shared walking flag and their return after a fall.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "hazards/main_menu_enemy.h"
#include "hazards/sand_bird_controller.h"
#include "hazards/sand_bird_wing.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/rigidbody2d.h"
#include "player/look_rules.h"
#include "player/player_animator.h"
#include "support/creature_fixture.h"

namespace spire::test {
namespace {

class SandBirdTest : public ::testing::Test, public CreatureLevel {};

TEST_F(SandBirdTest, StaysInItsBandAndItsWingsSwingTheAmplitudeAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    CreatureLevel level;
    // Placed left of its band, flying left: it turns in its first frame.
    SceneObject& o = level.place(level.templates.sandBird, -15, 3);
    auto* bird = o.getComponent<sandBirdController>();
    bird->boundsFromStart = false;
    bird->bounds = {-10, 10};
    bird->speed = -6;
    std::vector<sandBirdWing*> wings = o.getComponentsInChildren<sandBirdWing>();
    ASSERT_EQ(wings.size(), 2u);
    const float dt = 1 / fps;
    level.steps(1, dt);
    EXPECT_GT(bird->speed, 0);
    EXPECT_EQ(bird->birdObject->transform().localScale().x, 1);
    ASSERT_TRUE(level.until([&] { return o.transform().position().x >= -10; }, 2, dt));
    float lo = 1e9f, hi = -1e9f, widest = 0;
    for (int i = 0; i < 3000; ++i) {
      level.steps(1, dt);
      const float x = o.transform().position().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      for (sandBirdWing* w : wings) {
        ASSERT_LE(std::abs(w->angle()), w->amplitude + 1e-3f);
        widest = std::max(widest, std::abs(w->angle()));
      }
    }
    // Over by at most one frame's travel at either end, and it does fly the whole band.
    const float frame = 6 * dt + 1e-4f;
    EXPECT_GE(lo, -10 - frame);
    EXPECT_LE(hi, 10 + frame);
    EXPECT_LT(lo, -9.5f);
    EXPECT_GT(hi, 9.5f);
    // The swing's extent is the amplitude, not amplitude times frames per second.
    EXPECT_GT(widest, wings[0]->amplitude * 0.97f);
  }
}

TEST_F(SandBirdTest, WingsHoldStillWhileTheGameIsPaused) {
  SceneObject& o = place(templates.sandBird, 0, 3);
  auto* wing = o.getComponentInChildren<sandBirdWing>();
  steps(7);
  const Quat before = wing->transform().localRotation();
  const Vec3 at = o.transform().position();
  world.setTimeScale(0);
  steps(30);
  EXPECT_EQ(wing->transform().localRotation(), before);
  EXPECT_EQ(o.transform().position(), at);
  world.setTimeScale(1);
  steps(3);
  EXPECT_NE(wing->transform().localRotation(), before);
}

class MenuWalkerTest : public ::testing::Test, public CreatureLevel {};

TEST_F(MenuWalkerTest, TheWalkingLookFollowsTheSharedFlag) {
  block("floor", -10, -1, 10, 0);
  SceneObject& a = addMenuWalker(scene, nullptr, {-3, 0.8f, 0});
  SceneObject& b = addMenuWalker(scene, nullptr, {3, 20, 0});  // b hangs in the air
  b.getComponent<Rigidbody2D>()->setGravityScale(0);
  steps(30);
  // a on the floor sets the flag, and b, in the air, shows walking too.
  EXPECT_TRUE(mainMenuEnemy::groupGrounded);
  auto* bLook = b.getComponent<PlayerAnimator>();
  std::set<int> shown;
  for (int i = 0; i < 60; ++i) {
    steps(1);
    shown.insert(bLook->shownSprite());
  }
  EXPECT_EQ(shown, (std::set<int>{lookRules::kStand, lookRules::kWalk2}));
  // a leaves the floor: the flag drops and stays down while nobody stands.
  auto* aWalker = a.getComponent<mainMenuEnemy>();
  a.getComponent<Rigidbody2D>()->setVelocity({0, 15});
  ASSERT_TRUE(until([&] { return !aWalker->grounded; }, 1));
  EXPECT_FALSE(mainMenuEnemy::groupGrounded);
  steps(1);
  EXPECT_EQ(bLook->shownSprite(), lookRules::kStand);
  // Back on the floor, it sets it again.
  ASSERT_TRUE(until([&] { return aWalker->grounded; }, 4));
  steps(1);
  EXPECT_TRUE(mainMenuEnemy::groupGrounded);
}

TEST_F(MenuWalkerTest, AWalkerFallenBelowThirtyIsPutBackAtRest) {
  SceneObject& parent = scene.createObject("menu");
  parent.transform().setPosition({100, 50, 0});
  SceneObject& w = addMenuWalker(scene, &parent, {2, 1, 0});
  auto* walker = w.getComponent<mainMenuEnemy>();
  steps(1);
  EXPECT_EQ(walker->startingLocation, Vec3(2, 1, 0));
  // Nothing to stand on: it falls, and is put back once its local y is under -30.
  bool reset = false;
  float lowest = 1;
  for (int i = 0; i < 400 && !reset; ++i) {
    steps(1);
    const float y = w.transform().localPosition().y;
    reset = y > lowest + 20;
    lowest = std::min(lowest, y);
  }
  ASSERT_TRUE(reset);
  EXPECT_GE(lowest, -31);
  // Put back and at rest: the physics step after it has added only one step of gravity.
  const Vec3 p = w.transform().localPosition();
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.y, 1, 0.05f);
  EXPECT_LT(w.getComponent<Rigidbody2D>()->velocity().length(), 1);
}

TEST_F(MenuWalkerTest, ATapPushesItWithClickForce) {
  SceneObject& w = addMenuWalker(scene, nullptr, {0, 5, 0});
  auto* body = w.getComponent<Rigidbody2D>();
  body->setGravityScale(0);
  auto* walker = w.getComponent<mainMenuEnemy>();
  for (int tap = 0; tap < 5; ++tap) {
    SCOPED_TRACE(tap);
    body->setVelocity({});
    steps(1);
    walker->onPointerDown(PointerEvent{});
    steps(1);
    // Force over one step: clickForce x 0.02 s / mass, in some direction.
    EXPECT_NEAR(body->velocity().length(), walker->clickForce * kStep / body->mass(), 1e-3f);
  }
}

}  // namespace
}  // namespace spire::test
