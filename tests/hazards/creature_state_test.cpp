// The control port's creature blocks: what a tool reads of the live creatures and spawners.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hazards/enemy_base.h"
#include "platform/core/state_block.h"
#include "support/creature_fixture.h"

namespace spire::test {
namespace {

// Runs the function of the first registered block with this name. An unknown name adds a failure
// as well as returning null, because a null result alone would pass the checks that expect a null
// block.
nlohmann::json block(World& w, const std::string& name) {
  for (const StateBlock::Entry& e : StateBlock::registered())
    if (e.name == name) return e.fn(w);
  ADD_FAILURE() << "no state block " << name;
  return nullptr;
}

TEST(CreatureState, BlocksListLiveCreaturesAndSpawnersAndReadNullWithout) {
  CreatureLevel level;
  // An empty level reads as null, not as an empty array, so this comes before anything is placed.
  EXPECT_TRUE(block(level.world, "creatures").is_null());
  EXPECT_TRUE(block(level.world, "spawners").is_null());
  level.block("floor", -20, -1, 20, 0);
  SceneObject& w = level.place(level.templates.walker, -3, 0.96f);
  w.getComponent<enemyBase>()->Flip(false);
  level.place(level.templates.spawner, 8, 12);
  level.steps(30);
  const nlohmann::json creatures = block(level.world, "creatures");
  ASSERT_TRUE(creatures.is_array());
  ASSERT_EQ(creatures.size(), 4u);  // the walker and the spawner's three
  // Index 0 counts on the list's order: the walker was placed before the spawner.
  const nlohmann::json& walker = creatures[0];
  EXPECT_EQ(walker["kind"], "walker");
  EXPECT_EQ(walker["facing"], "left");
  // It started at x = -3 and was turned left, so 30 steps must have taken it below -3.
  EXPECT_LT(walker["x"].get<float>(), -3);
  EXPECT_GT(walker["speed"].get<float>(), 1);
  EXPECT_FALSE(walker["launched"].get<bool>());
  EXPECT_FALSE(walker["tethered"].get<bool>());
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(creatures[i]["tethered"].get<bool>());
  const nlohmann::json spawners = block(level.world, "spawners");
  ASSERT_EQ(spawners.size(), 1u);
  EXPECT_EQ(spawners[0]["tethered"], 3);
  EXPECT_EQ(spawners[0]["x"].get<float>(), 8);
  // Hidden (its tile switched off): no longer listed.
  w.setActive(false);
  // Four less the hidden walker; the spawner's three stay listed.
  EXPECT_EQ(block(level.world, "creatures").size(), 3u);
}

}  // namespace
}  // namespace spire::test
