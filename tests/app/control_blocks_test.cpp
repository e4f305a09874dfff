/*
 * Checks the extra named blocks a program can add to the control port's `state` answer. A block is
 * registered for as long as its StateBlock object lives, so each fixture test declares blocks as
 * locals, asks a port on a headless coreDemo world for the state, and reads the parsed fields. The
 * last test needs no world: it walks the registered entries themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"

namespace spire {
namespace {

using nlohmann::json;

struct BlockFixture : ::testing::Test {
  BlockFixture() {
    registerGameScenes(*registry);
    addHeadlessInput(world);
    world.loadSceneNow("coreDemo");
  }
  json state() { return json::parse(port.handle("state")); }
  // Declaration order matters: the world is built from the registry and the port from the world,
  // and destruction runs the other way round.
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  World world{registry};
  ControlPort port{world};
};

json probeBlock(World& w) { return {{"scene", w.activeSceneName()}}; }
json otherBlock(World&) { return 7; }
json nullBlock(World&) { return nullptr; }
// json::parse throws on malformed text, so the exception leaves the block's own function while the
// state is being built.
json throwingBlock(World&) { return json::parse("{not json"); }

TEST_F(BlockFixture, ARegisteredBlockAnswersUnderItsNameWhileItLives) {
  {
    StateBlock probe("probeBlock", probeBlock);
    StateBlock none("probeNone", nullBlock);
    json s = state();
    EXPECT_EQ(s["probeBlock"]["scene"], "coreDemo") << "a block reads the world it is asked about";
    ASSERT_TRUE(s.contains("probeNone")) << "a block with nothing to say is null, not missing";
    EXPECT_TRUE(s["probeNone"].is_null());
    EXPECT_EQ(s["ok"], true);
  }
  json s = state();
  EXPECT_FALSE(s.contains("probeBlock")) << "a block leaves the state with its registration";
  EXPECT_FALSE(s.contains("probeNone"));
}

// Mistakes in the code show in the log and never take the answer or a core field with them.
TEST_F(BlockFixture, ClashingAndFailingBlocksReadAsNullAndAreLogged) {
  // Capturing starts before the blocks register, so the counts below cover both registration and
  // the `state` call.
  LogCapture log;
  StateBlock a("probeTwice", probeBlock);
  StateBlock b("probeTwice", otherBlock);
  StateBlock core("scene", otherBlock);
  StateBlock broken("probeBroken", throwingBlock);
  StateBlock fine("probeFine", otherBlock);
  json s = state();
  EXPECT_TRUE(s["probeTwice"].is_null()) << "neither of two blocks with one name wins";
  EXPECT_EQ(s["scene"], "coreDemo") << "a block cannot replace a core field";
  EXPECT_TRUE(s["probeBroken"].is_null());
  EXPECT_EQ(s["probeFine"], 7);
  EXPECT_EQ(log.count("control state block named twice: probeTwice"), 1u);
  EXPECT_EQ(log.count("control state block named twice: scene"), 1u);
  EXPECT_EQ(log.count("control state block failed: probeBroken"), 1u);
}

// The game's own blocks: no two share a name and none shadows a core field.
TEST(StateBlocks, TheGamesBlocksHaveOneNameEach) {
  std::vector<StateBlock::Entry> blocks = StateBlock::registered();
  // Comparing neighbours finds a repeated name when equal names stand side by side, so this leans
  // on the order registered() returns.
  for (size_t i = 1; i < blocks.size(); ++i) EXPECT_NE(blocks[i - 1].name, blocks[i].name);
  for (const StateBlock::Entry& b : blocks)
    for (const char* core : {"frame", "scene", "timeScale", "menuOpen", "player", "level", "tower", "ok"}) {
      SCOPED_TRACE(b.name);
      EXPECT_NE(b.name, core);
    }
}

}  // namespace
}  // namespace spire
