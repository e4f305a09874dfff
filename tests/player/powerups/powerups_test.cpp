// Items, hearts and hurts on the real player template in the small fixture level: the hazard
// block at x -41, the floor at y 0.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/physics/circle_collider2d.h"
#include "player/player_fixture.h"
#include "player/player_powerups.h"
#include "player/powerup_item.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/item_parts.h"
#include "scenes/scene_list.h"
#include "platform/ui/graphics.h"
#include "ui/health_display.h"

namespace spire::test {
namespace {

using item = PlayerPowerups::itemType;

// Adds the game rules and the powerups to the player's level. Tests call damage, powerupAction and
// useFollower directly, or move the player into harm, then step time and read the results from the
// rules, the movement and the powerups.
class Powerups : public PlayerTest {
 protected:
  void SetUp() override {
    SceneObject& rig = scene.createObject("rig");
    rules = &rig.addComponent<gameManager>();
    rules->temporarySkip = true;
    rules->maxHealth = 3;
    spawn(0);
    power = &addPlayerPowerups(scene, *player);
    steps(1);
    // Health is static and outlives a test, so it is set here, after the first step, to give each
    // test the same start. The player lives at 0 and dies at -1, so 2 means three hits to defeat.
    gameManager::health = 2;
  }
  // An item of the given kind, touching nothing until moved onto the player.
  powerupItem& makeItem(item type, float respawn = 0) {
    SceneObject& o = scene.createObject("item");
    // 30 units above the floor, out of the runner's reach, so an item is taken only when a test
    // passes it to powerupAction.
    o.transform().setPosition({60, 30, 0});
    auto& c = o.addComponent<CircleCollider2D>();
    c.setIsTrigger(true);
    c.setRadius(1);
    auto& p = o.addComponent<powerupItem>();
    p.type = type;
    p.respawnTimer = respawn;
    SceneObject& art = scene.createObject("sprite", &o);
    art.addComponent<SpriteRenderer>();
    // Each call costs one step of game time, 0.02 s, which tests that measure timers have to allow
    // for.
    steps(1);
    return p;
  }
  // Counts by object name and passes over handles whose object is gone.
  int followers(const char* name) const {
    int n = 0;
    for (auto& f : power->followerObjs)
      if (f.get() && f->name() == name) ++n;
    return n;
  }

  gameManager* rules = nullptr;
  PlayerPowerups* power = nullptr;
};

TEST_F(Powerups, AHitCostsAHeartBouncesAndTheLastOneKills) {
  gameManager::health = 1;
  EXPECT_TRUE(power->damage(PlayerPowerups::damageType::BOUNCE));
  EXPECT_EQ(gameManager::health, 0);
  EXPECT_TRUE(move->bouncing) << "1 -> 0 leaves the player alive, bouncing";
  EXPECT_FALSE(power->loadingDefeat);
  EXPECT_FALSE(power->damage(PlayerPowerups::damageType::BOUNCE)) << "ignored while bouncing or blinking";
  EXPECT_EQ(gameManager::health, 0);

  // Both waits are needed: a hit is ignored during the bounce and also during the blinking that
  // goes on after it.
  ASSERT_TRUE(until([&] { return !move->bouncing; }, 10));
  ASSERT_TRUE(until([&] { return !power->invincible; }, 5));
  EXPECT_TRUE(power->damage(PlayerPowerups::damageType::BOUNCE));
  EXPECT_EQ(gameManager::health, -1);
  EXPECT_TRUE(log.contains("DEATH"));
  EXPECT_TRUE(power->loadingDefeat);
  // 1.9 s and then 0.2 s more bracket the 2 s wait. The end of the game is seen by the rules
  // component being disabled.
  seconds(1.9f);
  EXPECT_TRUE(rules->enabled()) << "the defeat waits 2 s";
  seconds(0.2f);
  EXPECT_FALSE(rules->enabled()) << "then the game is over";
}

TEST_F(Powerups, InvulnerabilityBlinksAndWaitsForTheBounceToEnd) {
  ASSERT_TRUE(power->damage(PlayerPowerups::damageType::BOUNCE));
  ASSERT_TRUE(move->bouncing);
  float timer = power->invincibleTimer;
  steps(20);
  // The bounce may end within these 20 steps; the timer may then have started to run, so it is
  // compared only while the bounce lasts.
  if (move->bouncing) {
    EXPECT_EQ(power->invincibleTimer, timer) << "stands still during the bounce";
  }
  ASSERT_TRUE(until([&] { return !move->bouncing; }, 10));
  steps(5);
  EXPECT_LT(power->invincibleTimer, timer);
  EXPECT_TRUE(power->invincible);
  EXPECT_FALSE(power->damage(PlayerPowerups::damageType::BOUNCE)) << "a hit while blinking does nothing";
}

TEST_F(Powerups, RunningIntoTheHazardHurts) {
  int before = gameManager::health;
  // Between the thick flip wall and the hazard block at x -41, running left.
  player->transform().setPosition({-35, player->transform().position().y, 0});
  // Placed through the transform because move->setPosition would hold the player until an input.
  // Facing left, it runs from x = -35 to the hazard's right face at x = -40.
  move->Flip(false);
  ASSERT_TRUE(until([&] { return gameManager::health < before; }, 8));
  EXPECT_TRUE(move->bouncing);
  EXPECT_TRUE(power->invincible);
}

TEST_F(Powerups, CarriedTokensFollowThreeAtMostAndTheNewestIsSpent) {
  SceneObject& holder = scene.createObject("templates");
  for (int i = 0; i < 4; ++i) power->powerupAction(makeItem(item::KEY));
  EXPECT_EQ(power->followerCount[item::KEY], 3);
  EXPECT_EQ(followers("KEY"), 3);
  power->powerupAction(makeItem(item::AIRJUMP));
  EXPECT_EQ(followers("AIRJUMP"), 1);

  // Followers stand in the order they were picked up: keys at 0 to 2, the air jump at 3. Index 2
  // is therefore the newest key.
  SceneObject* newestKey = power->followerObjs[2].get();
  EXPECT_TRUE(power->useFollower(item::KEY));
  steps(1);
  EXPECT_FALSE(newestKey && !newestKey->destroyed() && newestKey->activeInHierarchy()) << "the newest key went";
  EXPECT_EQ(power->followerCount[item::KEY], 2);
  EXPECT_FALSE(power->useFollower(item::HEALTH));
  (void)holder;

  // Leashes of 1, 3, 5... units, the oldest closest.
  seconds(3);
  Vec3 me = player->transform().position();
  // With the key spent, three followers remain. The bound is the leash, 2i + 1, plus 1.5 of slack:
  // 2.5, 4.5 and 6.5 units.
  for (size_t i = 0; i < power->followerObjs.size(); ++i) {
    Vec3 d = power->followerObjs[i]->transform().position() - me;
    EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 2.0f * float(i) + 1 + 1.5f) << i;
  }
}

TEST_F(Powerups, AFourthKeyStaysWhereItIs) {
  for (int i = 0; i < 3; ++i) power->powerupAction(makeItem(item::KEY));
  powerupItem& fourth = makeItem(item::KEY);
  // Started after the first three pickups, so their sounds are not in this capture.
  LogCapture quiet;
  power->powerupAction(fourth);
  EXPECT_FALSE(fourth.pickedUp);
  EXPECT_FALSE(quiet.contains("pickup")) << "no sound";
}

TEST_F(Powerups, SpeedBoostsExtendAndRestoreTheSpeedFromBeforeTheFirst) {
  power->speedTime = 1;
  power->uppedSpeed = 90;
  const float before = move->runSpeed.y;
  power->powerupAction(makeItem(item::SPEED));
  seconds(0.5f);
  power->powerupAction(makeItem(item::SPEED));
  // The second item adds its 1 s to what is left: 0.5 s of waiting and makeItem's one step leave
  // 0.48, giving 1.48.
  EXPECT_NEAR(power->speedTimer, 1.5f, 0.05f);
  seconds(1.3f);
  EXPECT_GT(power->speedTimer, 0);
  seconds(0.4f);
  EXPECT_LE(power->speedTimer, 0);
  // Had the second pickup saved the speed it found, the boosted one, the player would stay fast
  // for good.
  EXPECT_FLOAT_EQ(move->runSpeed.y, before);
}

TEST_F(Powerups, HeartsAndRespawns) {
  gameManager::health = 0;
  powerupItem& heart = makeItem(item::HEALTH, 3);
  powerupItem& once = makeItem(item::HEALTH, 0);
  power->powerupAction(heart);
  power->powerupAction(once);
  // Two hearts from 0 stay below the maximum of 3, so both count in full.
  EXPECT_EQ(gameManager::health, 2);
  EXPECT_TRUE(heart.pickedUp && once.pickedUp);
  ASSERT_TRUE(heart.renderer);
  EXPECT_FALSE(heart.renderer->enabled());
  seconds(2.9f);
  EXPECT_TRUE(heart.pickedUp);
  seconds(0.2f);
  EXPECT_FALSE(heart.pickedUp) << "back 3 s after it was taken";
  EXPECT_TRUE(heart.renderer->enabled());
  EXPECT_TRUE(once.pickedUp) << "respawn 0: gone for good";
}

TEST_F(Powerups, FallingFortyBelowTheStartDefeatsOnce) {
  player->transform().setPosition({150, power->killHeight - 1, 0});  // nothing below x 150... falls on
  steps(1);
  EXPECT_TRUE(power->loadingDefeat);
  seconds(1.9f);
  EXPECT_TRUE(power->loadingDefeat) << "started once: still waiting while the player keeps falling";
  EXPECT_TRUE(rules->enabled());
  // If each step below the kill height began the wait anew, the rules would still be enabled after
  // these 2.1 s.
  seconds(0.2f);
  EXPECT_FALSE(rules->enabled());
}

}  // namespace
}  // namespace spire::test

namespace spire::test {
namespace {

// The shipped level: spikes dropped in the player's path cost a heart, blink the player and show
// the HUD's hearts with one slot emptied.
TEST(TowerHazard, SpikesInTowerZeroHurtAndTheHudShowsIt) {
  applyProjectSettings();
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  // Seeded before the scene loads, so whatever the level draws from the world's random numbers
  // repeats from run to run.
  world.random().reseed(3);
  world.loadSceneNow("tower0");
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  SceneObject* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* power = player->getComponent<PlayerPowerups>();
  auto* move = player->getComponent<PlayerMovement>();
  ASSERT_TRUE(power && move);
  // The spikes template waits, inactive, under its holder: copy it.
  SceneObject* holder = nullptr;
  for (Scene* s : world.loadedScenes())
    for (SceneObject* root : s->rootObjects())
      if (root->name() == "Item Templates") holder = root;
  ASSERT_NE(holder, nullptr);
  SceneObject* spikes = holder->findChild("spikes");
  ASSERT_NE(spikes, nullptr);
  // Once it runs along a floor, spikes go down a few units ahead of its feet.
  for (int i = 0; i < 300 && !move->isGrounded; ++i) world.frame(1.0f / 60);
  ASSERT_TRUE(move->isGrounded);
  const int before = gameManager::health;
  Vec3 p = player->transform().position();
  // The spikes go on the side the player is running towards, so it meets them without any input.
  float ahead = move->facingRight ? 4.0f : -4.0f;
  // The copy is placed at foot height and has to be switched on, as the template it comes from is
  // inactive.
  world.instantiate(*spikes, Vec3{p.x + ahead, p.y + playerShape::kFeetY, 0}, Quat::identity()).setActive(true);
  bool hurt = false;
  for (int i = 0; i < 180 && !hurt; ++i) {
    world.frame(1.0f / 60);
    hurt = gameManager::health < before;
  }
  ASSERT_TRUE(hurt);
  EXPECT_TRUE(power->invincible);
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);  // past the hit pause, to the HUD's next steps
  auto* hearts = world.findObjectOfType<healthDisplay>();
  ASSERT_NE(hearts, nullptr);
  EXPECT_TRUE(hearts->isVisible) << "a change of health shows the hearts";
  // Slots count from 0 and health 0 still shows one heart. If health was 2, the hit leaves 1:
  // slots 0 and 1 stay filled and slot 2, the index held in before, is emptied.
  EXPECT_EQ(hearts->hearts[before]->sprite->texture, hearts->heartEmpty.texture);
  EXPECT_EQ(hearts->hearts[0]->sprite->texture, hearts->heartFilled.texture);
}

}  // namespace
}  // namespace spire::test
