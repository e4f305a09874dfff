/*
 * Checks that parseAppOptions fills in an AppOptions from a full command line, returns an error
 * for malformed ones, and accepts the lowest int as a seed.
 */
#include <gtest/gtest.h>

#include "scenes/app.h"

namespace spire {
namespace {

TEST(AppOptions, ParsesEveryOption) {
  AppOptions o;
  auto err = parseAppOptions({"--headless", "--frames", "30", "--scene", "renderDemo", "--seed", "-7",
                              "--screenshot", "a.png", "--record", "in.rec"},
                             o);
  ASSERT_FALSE(err) << *err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.scene, "renderDemo");
  EXPECT_EQ(o.seed, -7);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.recordInput, "in.rec");
}

TEST(AppOptions, RefusesBadArguments) {
  // Covers missing, empty, non-numeric, negative and too large values, a repeated option, an
  // unknown one, and an option name standing where a value belongs.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--frames", "5x"},
      {"--seed", "99999999999"}, {"--scene"}, {"--import-save"}, {"--what"},
      {"--import-save", ""}, {"--export-save", ""}, {"--scene", ""}, {"--frames", " 5"},
      {"--frames", "5", "--frames", "6"}, {"--scene", "--headless"},
  };
  for (const auto& args : bad) {
    AppOptions o;
    EXPECT_TRUE(parseAppOptions(args, o).has_value()) << args[0] << (args.size() > 1 ? " [" + args[1] + "]" : "");
  }
}

TEST(AppOptions, SeedTakesEveryIntValue) {
  AppOptions o;
  ASSERT_FALSE(parseAppOptions({"--seed", "-2147483648"}, o));
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not be an int expression.
  EXPECT_EQ(o.seed, -2147483647 - 1);
}

}  // namespace
}  // namespace spire
