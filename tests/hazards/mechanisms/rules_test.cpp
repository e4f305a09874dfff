// The mechanisms' arithmetic: the treadmill's drag and energy, the crusher's stop, the cannon's
// aim and cycling a sprite list.
#include <gtest/gtest.h>

#include "hazards/mechanism_rules.h"

namespace spire::test {

namespace rules = mechanismRules;

TEST(MechanismRules, TreadmillFactorAlongTheBelt) {
  struct Case {
    const char* what;
    float playerX, playerScale, millX, millScale, halfWidth, want;
  } cases[] = {
      {"back end, with the belt", -4, 1, 0, 1, 4, 1},
      {"halfway to the middle", -2, 1, 0, 1, 4, 0.5f},
      {"middle", 0, 1, 0, 1, 4, 0.0001f},
      {"far half", 3, 1, 0, 1, 4, 0.0001f},
      {"against the belt", -2, -1, 0, 1, 4, 1},
      {"left-facing belt, player running left, back end", 4, -1, 0, -1, 4, 1},
      {"left-facing belt, halfway", 2, -1, 0, -1, 4, 0.5f},
      // A belt drawn twice as long drags over its whole length: halfway along its back half the
      // player keeps half its speed (the raw scale in the numerator would give 1 here).
      {"scaled belt, halfway", -4, 1, 0, 2, 4, 0.5f},
      {"scaled down belt, back end", -1, 1, 0, 0.25f, 4, 1},
      {"belt of no length", -1, 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(rules::treadmillFactor(c.playerX, c.playerScale, c.millX, c.millScale, c.halfWidth), c.want, 1e-5f);
  }
}

TEST(MechanismRules, TreadmillEnergyStaysWithinItsBounds) {
  EXPECT_FLOAT_EQ(rules::treadmillEnergy(0.9f, 1, 1, 0, 1, 0.5f), 1);   // capped
  EXPECT_FLOAT_EQ(rules::treadmillEnergy(0.1f, 0, 1, 1, 1, 0.5f), 0);   // never below 0
  EXPECT_FLOAT_EQ(rules::treadmillEnergy(0.5f, 1, 2, 0.5f, 3, 0.5f), 1.25f);
  EXPECT_FLOAT_EQ(rules::treadmillEnergy(0.5f, 1, 1, 0, 1, 0), 0.5f);   // a paused frame changes nothing
}

TEST(MechanismRules, CrusherStopsAsItPassesItsStart) {
  const Vec2 start{3, 10}, fall{0, -20};
  const float slowRise = 0.25f;
  const Vec2 stop = rules::riseStop(start, fall, slowRise);
  const Vec2 rise = fall * -slowRise;  // 5 units/s up
  float y = 2;
  while (!rules::riseEnds(stop, {3, y}, rise) && y < 20) y += 0.05f;
  EXPECT_NEAR(y, start.y, 0.06f);
  // With the speed still smoothing in, a slow rise does not end early far below.
  EXPECT_FALSE(rules::riseEnds(stop, {3, 5}, rise));
}

TEST(MechanismRules, CannonTurnsOnlyWithOneInputHeld) {
  EXPECT_FALSE(rules::aimTurn(0.1f, 90, false, false, 1));
  EXPECT_FALSE(rules::aimTurn(0.1f, 90, true, true, 1));
  EXPECT_FLOAT_EQ(*rules::aimTurn(0.1f, 90, true, false, 1), -9);
  EXPECT_FLOAT_EQ(*rules::aimTurn(0.1f, 90, false, true, 1), 9);
  EXPECT_FLOAT_EQ(*rules::aimTurn(0.1f, 90, false, true, -1), -9);
  EXPECT_EQ(rules::rotateDirFor(270), 1);
  EXPECT_EQ(rules::rotateDirFor(-90), 1);
  EXPECT_EQ(rules::rotateDirFor(45), -1);
  EXPECT_EQ(rules::rotateDirFor(540), -1);  // 180: not past it
}

TEST(MechanismRules, NextIndexCyclesAndSurvivesAnEmptyList) {
  EXPECT_EQ(rules::nextIndex(0, 3), 1);
  EXPECT_EQ(rules::nextIndex(2, 3), 0);
  EXPECT_EQ(rules::nextIndex(5, 0), 0);
  EXPECT_EQ(rules::nextIndex(-2, 3), 2);
}

}  // namespace spire::test
