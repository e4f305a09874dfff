// Floor settings read from JSON for the tools: known keys set their field, missing keys keep
// theirs, anything unknown or out of range is refused and changes nothing.
#include <gtest/gtest.h>

#include "generation/floor_settings_json.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;

TEST(FloorSettingsJson, KnownKeysSetMissingKeysKeep) {
  H::floorSettings f;
  f.roomAmount = 2;
  ASSERT_EQ(readFloorSettings(R"({"sidePathAmount": 7, "probability": {"connectRateVertical": 0.3}})", f), std::nullopt);
  EXPECT_EQ(f.sidePathAmount, 7);
  EXPECT_EQ(f.roomAmount, 2);
  EXPECT_FLOAT_EQ(f.probability.connectRateVertical, 0.3f);
  EXPECT_FLOAT_EQ(f.probability.useMapTiles, 0.7f);
  EXPECT_FALSE(f.probability.dict.has_value());  // the bags are made afresh from the new rates
}

TEST(FloorSettingsJson, BadInputIsRefusedAndLeavesTheSettingsAlone) {
  using namespace std::string_literals;
  struct Case {
    std::string json;
    const char* reason;
  };
  const Case cases[] = {
      {"[1, 2]", "must be a JSON object"},
      {"{\"sidePathAmount\": 3,", "not valid JSON"},
      {"{\"sidePaths\": 3}", "unknown key sidePaths"},
      {"{\"probability\": {\"spawnBuilders\": 0.1}}", "unknown key probability.spawnBuilders"},
      {"{\"roomAmount\": 1.5}", "roomAmount wants a whole number"},
      {"{\"mainPathAmount\": 0}", "mainPathAmount wants 1 to 10000"},
      {"{\"probability\": {\"extrudeTiles\": 1.5}}", "probability.extrudeTiles wants 0 to 1"},
      {"{\"probability\": 0.3}", "probability must be a JSON object"},
      {"{\"roomAmount\": 18446744073709551615}", "roomAmount wants 0 to 10000, got 18446744073709551615"},
      {"{\"roomAmount\": -9223372036854775808}", "got -9223372036854775808"},
      {"{\"roomAmount\": 10001}", "got 10001"},
      {"{\"roomAmount\": 1}\0{\"roomAmount\": 2}"s, "not one JSON object (a NUL byte at offset 17)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    H::floorSettings f;
    f.sidePathAmount = 11;
    const auto err = readFloorSettings(c.json, f);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find(c.reason), std::string::npos) << *err;
    EXPECT_EQ(f.sidePathAmount, 11);
  }
}

}  // namespace
}  // namespace spire
