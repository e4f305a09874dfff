/*
 * Plays a small level through its progression rules: targets start hidden, and touching a pickup
 * reveals the one it names. Touches are made by calling onTriggerEnter directly with a collider,
 * so no physics contact has to happen. Results are read from the targets' active flags, from a Ref
 * that tells whether the pickup still exists, and from the captured log.
 */
#include <gtest/gtest.h>

#include "core/progression_object.h"
#include "core/simple_progression.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"

namespace spire {
namespace {

// A level with two targets and one name that is missing, and pickups for all three.
struct ProgressionLevel {
  World world;
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();
  SceneObject& door = world.createObject("door");
  SceneObject& bridge = world.createObject("bridge");
  SceneObject& player = world.createObject("Player");
  simpleProgression* progression = nullptr;
  // Built before the constructor body runs, so it already listens when the missing "ghost" is
  // reported during set-up.
  LogCapture log;

  ProgressionLevel() {
    player.setTag("Player");
    player.addComponent<BoxCollider2D>();
    auto& p = world.createObject("progression").addComponent<simpleProgression>();
    p.targets = {"door", "bridge", "ghost"};
    progression = &p;
    // The targets were filled in after addComponent returned, so it takes this frame for them to
    // be looked up and hidden.
    world.frame(0.02f);
  }
  progressionObject& pickup(const std::string& target) {
    auto& o = world.createObject("pickup " + target).addComponent<progressionObject>();
    o.targetName = target;
    return o;
  }
};

TEST(SimpleProgression, HidesItsTargetsAndRevealsEachOnceWhenItsPickupIsTouched) {
  ProgressionLevel level;
  EXPECT_FALSE(level.door.activeSelf());
  EXPECT_FALSE(level.bridge.activeSelf());
  EXPECT_EQ(level.log.count("Could not find: ghost"), 1u);

  struct Step {
    const char* target;
    bool doorAfter, bridgeAfter;
  };
  // The steps build on each other: the bridge stays shown after the first. "ghost" is a listed
  // target with no object, "nothing" is not listed at all; both use up the pickup and reveal
  // nothing.
  for (const Step& s : {Step{"bridge", false, true}, Step{"ghost", false, true}, Step{"nothing", false, true},
                        Step{"door", true, true}}) {
    SCOPED_TRACE(s.target);
    progressionObject& p = level.pickup(s.target);
    // Taken before the touch, because p may no longer be used once the pickup is destroyed.
    Ref<progressionObject> ref(p);
    p.onTriggerEnter(*level.player.getComponent<BoxCollider2D>());
    level.world.frame(0.02f);
    EXPECT_EQ(level.door.activeSelf(), s.doorAfter);
    EXPECT_EQ(level.bridge.activeSelf(), s.bridgeAfter);
    EXPECT_FALSE(ref.alive()) << "a pickup goes once touched";
  }
  // A revealed target stays revealed: hiding it again and touching another pickup of it does nothing.
  level.door.setActive(false);
  level.pickup("door").onTriggerEnter(*level.player.getComponent<BoxCollider2D>());
  EXPECT_FALSE(level.door.activeSelf());
  EXPECT_EQ(level.log.count("Could not find: ghost"), 1u) << "the missing target is logged once";
}

TEST(SimpleProgression, OnlyThePlayerTakesAPickupAndASecondProgressionKeepsOutOfTheWay) {
  ProgressionLevel level;
  SceneObject& rock = level.world.createObject("rock");
  auto& rockCollider = rock.addComponent<BoxCollider2D>();
  progressionObject& p = level.pickup("door");
  Ref<progressionObject> ref(p);
  p.onTriggerEnter(rockCollider);
  level.world.frame(0.02f);
  EXPECT_TRUE(ref.alive());
  EXPECT_FALSE(level.door.activeSelf());

  // The first progression already holds self, so this one gathers no objects although "bridge"
  // exists.
  auto& second = level.world.createObject("second").addComponent<simpleProgression>();
  second.targets = {"bridge"};
  level.world.frame(0.02f);
  EXPECT_EQ(simpleProgression::self.get(), level.progression);
  EXPECT_TRUE(second.objects.empty());
}

}  // namespace
}  // namespace spire
