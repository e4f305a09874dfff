// The level rules' arithmetic, each case worked out by hand.
#include "core/level_math.h"

#include <gtest/gtest.h>

namespace spire::levelRules {
namespace {

TEST(LevelRules, ClimbableHeightIsWholeTensAndNeverNegative) {
  struct Case { float top, start, want; } cases[] = {
      {77, 20, 50},   // 57 to climb rounds down to 50
      {120, 20, 100},
      {29.9f, 20, 0},
      {10, 20, 0},    // top below the start: nothing to climb, not -10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "top " << c.top << " start " << c.start);
    EXPECT_FLOAT_EQ(levelHeight(c.top, c.start), c.want);
  }
  EXPECT_FLOAT_EQ(clampedHeight(200, 20, 50), 50);
  EXPECT_FLOAT_EQ(clampedHeight(10, 20, 50), 0);
  EXPECT_FLOAT_EQ(clampedHeight(200, 20, -10), 0);  // a bad range still holds the height at 0
}

TEST(LevelRules, WaterCatchesUpInTwoStepsThatAddUp) {
  // waterSpeed 1, dt 0.01, water at 0: the base rise is 0.01 * (1 + height / 1000).
  struct Case { float height, want; } cases[] = {
      {30, 0.0103f},              // close enough: the base rise only
      {40, 0.0104f + 0.03f},      // more than 35 above: 3 x speed x dt extra
      {120, 0.0112f + 0.13f},     // more than 100 above as well: 13 x speed x dt extra
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "height " << c.height);
    EXPECT_NEAR(risenWater(0, c.height, 1, 0.01f), c.want, 1e-6f);
  }
  // The second step looks at the water after the first: just over 100 above before, under after.
  EXPECT_NEAR(risenWater(0, 100.02f, 1, 0.01f), 0.0110002f + 0.03f, 1e-6f);
}

TEST(LevelRules, SevenAboveTheWaterStillCountsAsUnder) {
  EXPECT_TRUE(belowWater(17, 10));
  EXPECT_TRUE(belowWater(5, 10));
  EXPECT_FALSE(belowWater(17.01f, 10));
}

TEST(LevelRules, FinalScoreTruncatesTheHeight) {
  EXPECT_EQ(finalScore(10, 123.9f), 133);
  EXPECT_EQ(finalScore(0, 0.99f), 0);
}

}  // namespace
}  // namespace spire::levelRules
