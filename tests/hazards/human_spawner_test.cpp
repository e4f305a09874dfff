// Humans and spawners meeting the game's player: a kicked human flies off and, once no camera
// sees it, raises the level's top by its meters exactly once; a spawner's tethers, their upkeep,
// and its release when the player runs into it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_manager.h"
#include "hazards/enemy_base.h"
#include "hazards/enemy_origin.h"
#include "hazards/human_base.h"
#include "platform/core/log.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "player/player_movement.h"
#include "scenes/item_parts.h"
#include "scenes/player_template.h"
#include "support/creature_fixture.h"

namespace spire::test {
namespace {

struct HumanLevel : CreatureLevel {
  gameManager* rules = nullptr;
  Camera* camera = nullptr;
  SceneObject* player = nullptr;

  // A floor, a camera 20 units high over it, the level rules and the player running right from
  // x = -6. No renderer: whether the camera sees a human is worked out without one.
  void build() {
    block("floor", -100, -1, 100, 0);
    SceneObject& cam = scene.createObject("camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 5, -10});
    camera = &cam.addComponent<Camera>();
    camera->orthographicSize = 10;
    SceneObject& r = scene.createObject("rules");
    rules = &r.addComponent<gameManager>();
    rules->temporarySkip = true;
    rules->topHeight = 1000;
    player = &addPlayer(scene, {-6, -playerShape::kFeetY, 0});
  }
};

class HumanTest : public ::testing::Test, public HumanLevel {};

TEST_F(HumanTest, AKickedHumanFliesOffAndRaisesTheTopOnceWhenOutOfSight) {
  // Long frames run five physics steps each: the human must still count once.
  for (float dt : {kStep, 0.1f}) {
    SCOPED_TRACE(dt);
    HumanLevel level;
    level.build();
    SceneObject& o = level.place(level.templates.human, 2, 1.3f);
    auto* h = o.getComponent<humanBase>();
    h->Flip(false);  // walks toward the player
    Ref<humanBase> ref(h);
    ASSERT_TRUE(level.until([&] { return h->launching; }, 4, dt));
    auto* move = level.player->getComponent<PlayerMovement>();
    EXPECT_GT(move->kickTimer, 0);  // the player kicks
    EXPECT_TRUE(ref.alive());       // still in view
    EXPECT_EQ(level.rules->topHeight, 1000);
    ASSERT_TRUE(level.until([&] { return !ref.alive(); }, 5, dt));
    EXPECT_EQ(level.rules->topHeight, 1100);
    level.steps(50, dt);
    EXPECT_EQ(level.rules->topHeight, 1100);
  }
}

TEST_F(HumanTest, StaysWhileACameraSeesItAndGoesAtOnceWithoutOne) {
  build();
  SceneObject& o = place(templates.human, 30, 1.3f);  // outside the view
  auto* h = o.getComponent<humanBase>();
  Ref<humanBase> ref(h);
  steps(20);
  // Not launched: out of sight or not, a walking human stays.
  EXPECT_TRUE(ref.alive());
  // Launched out of view (no camera sees it at the kick): gone in the next step.
  camera->object().setActive(false);
  o.transform().setPosition({-4, 1.3f, 0});
  ASSERT_TRUE(until([&] { return !ref.alive(); }, 2));
  EXPECT_EQ(rules->topHeight, 1100);
}

TEST_F(HumanTest, ASecondTouchWhileLaunchedDoesNothing) {
  build();
  SceneObject& o = place(templates.human, 2, 1.3f);
  auto* h = o.getComponent<humanBase>();
  h->Flip(false);
  ASSERT_TRUE(until([&] { return h->launching; }, 4));
  auto* body = o.getComponent<Rigidbody2D>();
  const Vec2 v = body->velocity();
  // The player's collider entering again: ignored, the flight goes on as it was.
  h->onTriggerEnter(*player->getComponent<Collider2D>());
  EXPECT_EQ(body->velocity(), v);
}

// What hurts is the layer: a walker (layer 12) costs the player a heart on contact, a human
// (its own harmless layer) only gets kicked.
TEST_F(HumanTest, AWalkerHurtsThePlayerAndAHumanDoesNot) {
  for (bool human : {false, true}) {
    SCOPED_TRACE(human ? "human" : "walker");
    HumanLevel level;
    level.build();
    addPlayerPowerups(level.scene, *level.player);
    gameManager::health = 2;
    SceneObject& o = level.place(human ? level.templates.human : level.templates.walker, 3, human ? 1.3f : 0.96f);
    o.getComponent<enemyBase>()->Flip(false);
    Ref<SceneObject> ref(o);
    level.until([&] { return gameManager::health < 2 || (human && !ref.alive()); }, 3);
    EXPECT_EQ(gameManager::health, human ? 2 : 1);
  }
}

class SpawnerTest : public ::testing::Test, public CreatureLevel {};

TEST_F(SpawnerTest, TethersEachCreatureAndDropsOneGoneCreaturePerStep) {
  SceneObject& s = place(templates.spawner, 0, 10);
  auto* origin = s.getComponent<enemyOrigin>();
  origin->amount = 3;
  steps(2);
  ASSERT_EQ(origin->spawnedEnemies.size(), 3u);
  auto* line = s.getComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 13);  // 4n + 1
  for (int i = 0; i < 3; ++i) {
    enemyBase* e = origin->spawnedEnemies[size_t(i)].get();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->tethered);
    const Vec3 p = e->transform().position();
    EXPECT_LE(std::hypot(p.x, p.y - 10), origin->spawnRadius + 1e-4f);
    EXPECT_EQ(line->positions[size_t(2 * i + 1)], p);
    EXPECT_EQ(line->positions[size_t(2 * i + 7)], p);
  }
  EXPECT_EQ(line->positions[12], s.transform().position());
  world.destroy(origin->spawnedEnemies[0]->object());
  world.destroy(origin->spawnedEnemies[1]->object());
  steps(1);  // destroyed at the end of that frame
  steps(1);
  EXPECT_EQ(origin->spawnedEnemies.size(), 2u);
  steps(1);
  EXPECT_EQ(origin->spawnedEnemies.size(), 1u);
  steps(1);
  EXPECT_EQ(line->positionCount(), 5);
}

TEST_F(SpawnerTest, ThePlayerRunningIntoItFreesEveryCreatureAndItDrops) {
  block("floor", -100, -1, 100, 0);
  // On the floor in the player's way, its creatures around it.
  SceneObject& s = place(templates.spawner, 4, 1.1f);
  auto* origin = s.getComponent<enemyOrigin>();
  // Walkers without a body collider, so none of them bounces the player off before it arrives.
  SceneObject& harmless = world.instantiate(*templates.walker, &holder);
  world.destroyImmediate(*harmless.getComponent<CircleCollider2D>());
  origin->enemyTemplate = Ref<SceneObject>(harmless);
  origin->amount = 4;
  origin->spawnRadius = 3;
  steps(1);
  std::vector<Ref<enemyBase>> made = origin->spawnedEnemies;
  ASSERT_EQ(made.size(), 4u);
  SceneObject& player = addPlayer(scene, {-4, -playerShape::kFeetY, 0});
  ASSERT_TRUE(until([&] { return origin->released; }, 3));
  steps(1);
  for (const Ref<enemyBase>& e : made) EXPECT_FALSE(e.alive());
  EXPECT_EQ(origin->tetheredCount(), 0);
  EXPECT_FALSE(s.getComponent<LineRenderer>()->enabled());
  EXPECT_EQ(s.getComponent<Rigidbody2D>()->bodyType(), BodyType2D::Dynamic);
  EXPECT_GT(player.getComponent<PlayerMovement>()->kickTimer, 0);
  // Dropped, it is only a block: touching it again kicks nothing.
  auto* move = player.getComponent<PlayerMovement>();
  move->kickTimer = 0;
  Collision2D touch;
  touch.collider = player.getComponent<Collider2D>();
  origin->onContactBegin(touch);
  EXPECT_EQ(move->kickTimer, 0);
}

TEST_F(SpawnerTest, ATemplateThatIsNoCreatureIsLoggedAndLeftOut) {
  SceneObject& s = place(templates.spawner, 0, 10);
  auto* origin = s.getComponent<enemyOrigin>();
  SceneObject& rock = scene.createObject("rock", &holder);
  origin->enemyTemplate = Ref<SceneObject>(rock);
  LogCapture log;
  steps(2);
  EXPECT_TRUE(log.contains("A creature spawner's template is not a creature"));
  EXPECT_TRUE(origin->spawnedEnemies.empty());
  EXPECT_EQ(s.getComponent<LineRenderer>()->positionCount(), 1);
}

}  // namespace
}  // namespace spire::test
