// Bodies drawn between their last two physics steps: under 60 Hz frames and 50 Hz steps a moving
// body's picture moves every frame (without it, one frame in six repeats), never more than a step
// behind, and the simulation is bit for bit the same with it on or off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace spire::test {
namespace {

struct BodyRun {
  World world;
  Rigidbody2D* body = nullptr;
  explicit BodyRun(bool interpolate) {
    world.getOrAddSystem<PhysicsWorld2D>();  // gravity on: the body falls and bounces on a floor
    SceneObject& floor = world.createObject("floor");
    floor.transform().setPosition({0, -4, 0});
    floor.addComponent<BoxCollider2D>().setSize({40, 1});
    SceneObject& o = world.createObject("body");
    o.addComponent<CircleCollider2D>().setRadius(0.5f);
    body = &o.addComponent<Rigidbody2D>();
    body->interpolate = interpolate;
    body->setVelocity({3, 2});
  }
  Vec3 drawn() const { return body->transform().position() + body->transform().renderOffset(); }
};

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Interpolation, AMovingBodyIsDrawnSomewhereNewEveryFrameAndTheSimulationIsUnchanged) {
  BodyRun on(true), off(false);
  int stalledOn = 0, stalledOff = 0;
  Vec3 lastOn = on.drawn(), lastOff = off.drawn();
  for (int f = 0; f < 120; ++f) {
    SCOPED_TRACE(f);
    on.world.frame(1.0f / 60);
    off.world.frame(1.0f / 60);
    const Vec3 p = on.body->transform().position(), q = off.body->transform().position();
    ASSERT_TRUE(sameBits(p.x, q.x) && sameBits(p.y, q.y)) << "the simulation moved differently";
    ASSERT_TRUE(sameBits(on.body->velocity().x, off.body->velocity().x) &&
                sameBits(on.body->velocity().y, off.body->velocity().y));
    if (f > 0) {  // the first frame runs no step yet
      stalledOn += on.drawn().x == lastOn.x;
      stalledOff += off.drawn().x == lastOff.x;
    }
    // Never more than one step behind the simulation.
    EXPECT_LE(std::abs(on.drawn().x - p.x), 3 * 0.02f + 1e-4f);
    lastOn = on.drawn(), lastOff = off.drawn();
  }
  EXPECT_EQ(stalledOn, 0);
  EXPECT_GE(stalledOff, 19) << "without interpolation a sixth of the frames repeat";
}

}  // namespace
}  // namespace spire::test
