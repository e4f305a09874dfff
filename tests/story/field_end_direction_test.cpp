#include <gtest/gtest.h>

#include <cmath>

#include "story/field_end.h"

namespace spire {
namespace {

// The breaking tower's pushes: a normalised point drawn inside the unit sphere with only x and
// y kept came out shorter than 1, and NaN for a draw at the centre; every draw here, the ends
// included, must give a full-length direction.
TEST(FieldEndPush, EveryDrawGivesADirectionOfLengthOne) {
  for (float draw : {0.0f, 1e-7f, 0.125f, 0.25f, 0.5f, 0.75f, 0.999999f, 1.0f}) {
    SCOPED_TRACE(draw);
    Vec2 d = randomDirection(draw);
    ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 1.0f, 1e-5f);
  }
  // Spread round the whole circle, not one half of it.
  EXPECT_LT(randomDirection(0.5f).x, -0.99f);
  EXPECT_LT(randomDirection(0.75f).y, -0.99f);
}

}  // namespace
}  // namespace spire
