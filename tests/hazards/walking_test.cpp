// The walking rule as the walker and the roller live it: turning at a ledge's end and at a wall,
// the speed ramp after a turn, standing still with no floor, and walking inside a mirrored parent
// (a flipped tower tile).
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/enemy_base.h"
#include "support/creature_fixture.h"

namespace spire::test {
namespace {

constexpr float kFeet = 0.96f;  // the templates' centre above their feet

struct TurnCase {
  const char* name;
  bool roller;
  bool wall;  // else the ledge ends
};

class WalkingTest : public ::testing::Test, public CreatureLevel {};

TEST_F(WalkingTest, TurnsAtTheLedgeEndOrAWallAndWalksBack) {
  const TurnCase cases[] = {
      {"walker at ledge end", false, false},
      {"walker at wall", false, true},
      {"roller at ledge end", true, false},
      {"roller at wall", true, true},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    CreatureLevel level;
    // A ledge from x = -8 to 8, with a wall standing on it at x = 6 in the wall cases.
    level.block("ledge", -8, -1, 8, 0);
    if (c.wall) level.block("wall", 6, 0, 7, 6);
    const float end = c.wall ? 6 : 8;
    SceneObject& o = level.place(c.roller ? level.templates.roller : level.templates.walker, 0, kFeet);
    auto* e = o.getComponent<enemyBase>();
    ASSERT_NE(e, nullptr);
    float furthest = 0;
    ASSERT_TRUE(level.until([&] {
      furthest = std::max(furthest, o.transform().position().x);
      return !e->facingRight;
    }, 5));
    // It turned with its middle still over the ledge, or before its body (0.75-0.8 units round)
    // touched the wall.
    EXPECT_LT(furthest, c.wall ? end - 0.8f : end - 0.3f);
    EXPECT_GT(furthest, end - 1.5f);
    level.steps(50);
    EXPECT_LT(o.transform().position().x, furthest - 1);
    EXPECT_GT(o.transform().position().y, kFeet - 0.01f);  // still on the ledge
  }
}

TEST_F(WalkingTest, StartsSlowAfterATurnAndReachesTopSpeedInAboutAHalfSecond) {
  block("floor", -100, -1, 100, 0);
  SceneObject& o = place(templates.walker, 0, kFeet);
  auto* e = o.getComponent<enemyBase>();
  e->speed = {1, 7};
  steps(60);  // long past any turn: top speed
  EXPECT_FLOAT_EQ(e->currentSpeed, 7);
  e->Flip();
  float x = o.transform().position().x;
  steps(1);
  EXPECT_LT(e->currentSpeed, 1.1f);
  EXPECT_LT(o.transform().position().x, x);  // now walking left
  float reached = -1;
  for (int i = 1; i <= 60 && reached < 0; ++i) {
    if (e->currentSpeed >= 7) reached = e->timeSinceFlip;
    steps(1);
  }
  // 3 t^2 = 1 at t = 0.577 s; a frame's rounding either side.
  EXPECT_NEAR(reached, 0.577f, 0.03f);
  // Distance over the next second at top speed.
  x = o.transform().position().x;
  steps(50);
  EXPECT_NEAR(x - o.transform().position().x, 7, 0.05f);
}

TEST_F(WalkingTest, DoesNotMoveWithoutFloorUnderIt) {
  for (bool roller : {false, true}) {
    SCOPED_TRACE(roller ? "roller" : "walker");
    CreatureLevel level;
    SceneObject& o = level.place(roller ? level.templates.roller : level.templates.walker, 3, 10);
    level.steps(100);
    EXPECT_EQ(o.transform().position().x, 3);
    EXPECT_EQ(o.getComponent<enemyBase>()->currentSpeed, 0);
  }
}

// In a mirrored tile the walker walks the way its sensors look, so it still turns at the end.
TEST_F(WalkingTest, WalksAndTurnsInsideAMirroredParent) {
  block("ledge", -8, -1, 8, 0);
  SceneObject& tile = scene.createObject("mirrored tile");
  tile.transform().setLocalScale({-8, 8, 1});
  SceneObject& o = place(templates.walker, 0, kFeet, &tile);
  o.transform().setLocalScale({0.125f, 0.125f, 1});
  o.transform().setPosition({0, kFeet, 0});
  auto* e = o.getComponent<enemyBase>();
  steps(10);
  EXPECT_LT(o.transform().position().x, 0);  // facing right in a mirrored tile: left in the world
  float leftmost = 0;
  ASSERT_TRUE(until([&] {
    leftmost = std::min(leftmost, o.transform().position().x);
    return !e->facingRight;
  }, 5));
  EXPECT_GT(leftmost, -8 + 0.3f);
  EXPECT_LT(leftmost, -8 + 1.5f);
}

}  // namespace
}  // namespace spire::test
