// The top of the first field, through the control port: the first touch launches the big jump
// and touches during it do nothing (there is no moment in which a touch could start a second);
// once armed, the next touch breaks the tower: the core drops straight down, dust bursts round
// the player, every tile gets a body, and the exit below takes the falling player on to the
// world map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/control_session.h"

namespace spire {
namespace {

using nlohmann::json;

class FieldEndRoad : public ControlSession {};

TEST_F(FieldEndRoad, FirstTouchJumpsSecondBreaksTheTowerAndTheExitTakesThePlayer) {
  world_->random().reseed(3);
  world_->loadSceneNow("field0-0");
  json s = ok("step 30");
  ASSERT_TRUE(s["fieldEnd"].is_object()) << "the field has an end at its top";
  const std::string atTheEnd =
      "place " + std::to_string(s["player"]["x"].get<float>()) + " " + std::to_string(s["fieldEnd"]["y"].get<float>());
  const std::string away =
      "place " + std::to_string(s["player"]["x"].get<float>()) + " " + std::to_string(s["fieldEnd"]["y"].get<float>() - 12);

  ok(atTheEnd);
  s = ok("step 2");
  ASSERT_EQ(s["fieldEnd"]["activated"], true);
  // Until it is armed the end stays taken, and touches (out of the area and back in) change
  // nothing; a frame with neither flag set would let a touch start a second big jump.
  bool rose = false;
  for (int i = 0; i < 60 * 8 && s["fieldEnd"]["jumping"] == false; ++i) {
    ASSERT_EQ(s["fieldEnd"]["activated"], true) << "frame " << i;
    rose = rose || s["player"]["vy"].get<float>() > 20;
    s = ok("step 1");
  }
  ASSERT_EQ(s["fieldEnd"]["jumping"], true) << "the big jump never ended";
  EXPECT_EQ(s["fieldEnd"]["activated"], false);
  EXPECT_TRUE(rose) << "the launch threw the player up";
  EXPECT_EQ(s["fieldEnd"]["broken"], false);

  ok(away);
  ok("step 2");
  ok(atTheEnd);
  s = ok("step 2");
  ASSERT_EQ(s["fieldEnd"]["broken"], true) << "the second touch breaks the tower";
  EXPECT_EQ(s["fieldEnd"]["particles"], true) << "dust bursts round the player";
  ASSERT_TRUE(s["fieldEnd"]["cylinder"].is_object()) << "the field has a core to drop";
  const json before = s["fieldEnd"]["cylinder"];
  EXPECT_EQ(before["falling"], true);
  s = ok("step 45");  // the tiles go 0.7 s after the break
  const json after = s["fieldEnd"]["cylinder"];
  EXPECT_LT(after["y"].get<double>(), before["y"].get<double>() - 20) << "the core drops fast";
  EXPECT_DOUBLE_EQ(after["x"].get<double>(), before["x"].get<double>()) << "straight down";
  EXPECT_GT(s["fieldEnd"]["tiles"].get<int>(), 8);
  EXPECT_EQ(s["fieldEnd"]["tilesWithBody"], s["fieldEnd"]["tiles"]) << "every tile falls with a body";
  EXPECT_EQ(s["fieldEnd"]["tilesBroken"], s["fieldEnd"]["tiles"]);

  s = stepUntil(60 * 20, inScene("worldMap"));
  EXPECT_EQ(s["scene"], "worldMap") << "the exit below the field goes on to the world map";
  s = ok("step 30");  // the map builds its towers
  bool marked = false;
  for (const json& l : s["worldMap"]["locations"]) marked = marked || (l["scene"] == "field0-0" && l["completed"] == true);
  EXPECT_TRUE(marked) << "the broken field is done on the map: " << s["worldMap"].dump();
}

}  // namespace
}  // namespace spire
