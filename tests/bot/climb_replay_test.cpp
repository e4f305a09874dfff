// A bot session is a plain game driven by two inputs: replaying its recorded presses and releases
// in a fresh "tower0" on the same seed gives the same heights frame by frame. The bot reads the
// level and rehearses in a world of its own, so it must leave the game's random stream alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_bot.h"
#include "support/headless_world.h"

namespace spire {
namespace {

struct session {
  std::vector<std::vector<std::string>> inputs;  // per frame, before its step
  std::vector<float> heights;                    // the player's y after each frame
};

TEST(ClimbBot, ASessionsInputsReplayedInAPlainGameGiveTheSameHeights) {
  constexpr int32_t kSeed = 3;
  constexpr int kFrames = 60 * 40;
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  session played;
  {
    // A first tower in the process sets up what later ones find made (its draws would part the
    // session from the replay at frame 0, with no bot involved).
    World warm(registry);
    loadHeadlessTower(warm, kSeed);
    ControlPort port(warm);
    port.handle("step 2");
  }
  {
    World world(registry);
    loadHeadlessTower(world, kSeed);
    ControlPort port(world);
    climbBot bot(kSeed);
    int drawsByTheBot = 0;
    for (int f = 0; f < kFrames; ++f) {
      std::vector<std::string> cmds;
      if (auto v = viewPlayer(world)) {
        const Random::State before = world.random().state();
        cmds = bot.decide(*v);
        drawsByTheBot += world.random().state() != before;
      }
      for (const std::string& c : cmds) port.handle(c);
      port.handle("step 1");
      played.inputs.push_back(cmds);
      SceneObject* p = world.findWithTag("Player");
      played.heights.push_back(p ? p->transform().position().y : 0);
    }
    EXPECT_EQ(drawsByTheBot, 0) << "frames on which the bot drew from the game's random stream";
  }
  World world(registry);
  loadHeadlessTower(world, kSeed);
  ControlPort port(world);
  int first = -1;
  for (int f = 0; f < kFrames; ++f) {
    for (const std::string& c : played.inputs[size_t(f)]) port.handle(c);
    port.handle("step 1");
    SceneObject* p = world.findWithTag("Player");
    const float y = p ? p->transform().position().y : 0;
    if (y != played.heights[size_t(f)] && first < 0) first = f;
  }
  EXPECT_EQ(first, -1) << "the replay parted from the session at frame " << first;
  EXPECT_GT(played.heights.back() - played.heights.front(), 25.6f) << "the session should climb a cell at least";
}

}  // namespace
}  // namespace spire
