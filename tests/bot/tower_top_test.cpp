// The end of "tower0" can be reached: its end line lies under the tower's roof, so a player who
// gets onto the roof (or out of the last row's top gap) has completed the level. The line sat a
// row above the roof once (rows hang from their top), where nobody could climb.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "generation/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/queries.h"
#include "player/player_movement.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/headless_world.h"

namespace spire {
namespace {

TEST(TowerTop, APlayerOnTheRoofHasCompletedTheLevel) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  LogCapture quiet;
  loadHeadlessTower(world, 3);
  ControlPort port(world);
  port.handle("step 2");
  gameManager* rules = gameManager::self.get();
  levelGenerator* gen = levelGenerator::self.get();
  SceneObject* player = world.findWithTag("Player");
  ASSERT_TRUE(rules && gen && player);
  auto* move = player->getComponent<PlayerMovement>();
  ASSERT_NE(move, nullptr);
  const float top = rules->topHeight;
  const float x = player->transform().position().x;
  // Carried up the tower's side well clear of its cells, so streaming builds every row there is.
  for (float y = player->transform().position().y; y < top - 10; y += 4) {
    move->setPosition({x, y, player->transform().position().z});
    port.handle("step 1");
  }
  ASSERT_FALSE(rules->levelHasEnded) << "the climb ended before the top";
  // The roof: the highest solid surface over the tower's cells.
  const float cell = gen->tileSize.x;
  QueryFilter solid{move->m_WhatIsGround, QueryFilter::Triggers::Ignore, player};
  float roof = -1e30f;
  float roofX = x;
  for (float at = cell * 0.25f; at < cell * float(gen->tileCount.x); at += cell / 4) {
    if (RaycastHit2D hit = physics2D::raycast(world, {at, top + 60}, {0, -1}, 120, solid); hit && hit.point.y > roof) {
      roof = hit.point.y;
      roofX = at;
    }
  }
  ASSERT_GT(roof, top - 60) << "no roof found near the top";
  EXPECT_LT(top, roof + 0.5f) << "the end line is " << top - roof << " above the roof";
  move->setPosition({roofX, roof + 1.0f, player->transform().position().z});
  port.handle("step 30");
  EXPECT_TRUE(rules->levelHasEnded) << "standing on the roof at " << roof << " did not complete the level (top " << top << ")";
}

}  // namespace
}  // namespace spire
