// The mechanisms in a tiny level with the game's player: each template as the scenes build it.
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/bell_cannon.h"
#include "hazards/crumble_block.h"
#include "hazards/crusher_controller.h"
#include "hazards/key_door.h"
#include "hazards/pinball_bumper.h"
#include "hazards/quick_checkpoint.h"
#include "hazards/torch.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "player/powerup_item.h"
#include "mechanism_fixture.h"

namespace spire::test {

namespace {
// Gives the tests a collider to pass straight to a trigger handler, without waiting for physics to
// produce the contact. The object must have a collider, since the result is dereferenced
// unchecked.
Collider2D& firstCollider(SceneObject& o) { return *o.getComponent<Collider2D>(); }
}  // namespace

// ---- crusher ------------------------------------------------------------------------------

TEST_F(MechanismTest, CrusherFallsOnThePlayerAndReturnsToItsStart) {
  floor();
  SceneObject& o = place(templates.crusher, {14, 8, 0});
  auto* c = o.getComponent<crusherController>();
  // Taken once and followed through the whole cycle: the hurtbox is on only during the fall, off
  // at rest and on the rise.
  auto* hurt = c->hurtbox.get();
  spawn(0);
  ASSERT_TRUE(c->resting());
  EXPECT_FALSE(hurt->enabled());
  ASSERT_TRUE(until([&] { return c->falling; }, 3)) << "the player ran under it";
  EXPECT_TRUE(hurt->enabled()) << "harmful while it falls";
  ASSERT_TRUE(until([&] { return !c->falling; }, 3)) << "it hit the ground";
  EXPECT_LT(o.transform().position().y, 3.0f);
  EXPECT_FALSE(hurt->enabled()) << "harmless on the way up";
  ASSERT_TRUE(until([&] { return c->resting(); }, 10));
  // At rest within one step of its rise (30 x 0.15 = 4.5 units/s: 0.09 a step).
  EXPECT_NEAR(o.transform().position().y, 8, 0.1f);
  EXPECT_NEAR(o.transform().position().x, 14, 1e-4f);
}

TEST_F(MechanismTest, CrusherFallsForAnyBodyButOnlyFromRest) {
  floor();
  SceneObject& o = place(templates.crusher, {14, 8, 0});
  auto* c = o.getComponent<crusherController>();
  // The crusher gets two frames at rest before the crate appears beneath it.
  steps(2);
  SceneObject& box = crate({14, 4});
  ASSERT_TRUE(until([&] { return c->falling; }, 1)) << "a crate is not the player, and still sets it off";
  // Neither falling nor resting is the stretch between hitting the ground and being back at the
  // start.
  ASSERT_TRUE(until([&] { return !c->falling && !c->resting(); }, 3));
  // Just as the rise starts its speed is zero; something below must still not set it off.
  c->Rise();
  ASSERT_EQ(c->moveSpeed, Vec2{});
  // The handler is called directly in this state, so the refusal has to come from the crusher
  // knowing it is not at rest; its speed alone would look like rest.
  c->onTriggerEnter(firstCollider(box));
  EXPECT_FALSE(c->falling) << "a rising crusher does not fall again";
  ASSERT_TRUE(until([&] { return c->resting(); }, 10));
  // The same call with the same crate now succeeds, so the only difference is that the crusher is
  // back at its start.
  c->onTriggerEnter(firstCollider(box));
  EXPECT_TRUE(c->falling) << "back at rest it can fall again";
}

// ---- crumbling block ----------------------------------------------------------------------

TEST_F(MechanismTest, CrumblingBlockIsGoneItsTimeAfterATouchAndThenDestroyed) {
  floor();
  SceneObject& o = place(templates.crumbleBlock, {0, 4, 0});
  auto* cb = o.getComponent<crumbleBlock>();
  auto* solid = o.getComponent<BoxCollider2D>();
  // The block destroys itself in this test, and the plain pointers to its components go bad with
  // it. Only this reference may be used after that.
  Ref<SceneObject> ref(&o);
  // Dropped onto the block.
  player = &addPlayer(scene, {0, 7, 0});
  // The player is added here without the fixture's spawn, whose 50 settling steps would run past
  // the landing this test has to time.
  addPlayerPowerups(scene, *player);
  ASSERT_TRUE(until([&] { return cb->crumbling; }, 2));
  const double touched = world.time().time;
  const float timerAtTouch = cb->timer;
  steps(10);
  // A second touch while crumbling does not start it again.
  Collision2D again;
  again.collider = player->getComponent<Collider2D>();
  cb->onContactBegin(again);
  // Ten steps are 0.2 s, so the timer must be at least 0.15 lower. Had the second touch restarted
  // it, it would be back near its full time.
  EXPECT_LT(cb->timer, timerAtTouch - 0.15f);
  ASSERT_TRUE(until([&] { return !solid->enabled(); }, 2));
  // The tolerance of 0.05 s is two and a half frames, room for the touch and the switch-off each
  // being noticed at the end of a frame.
  EXPECT_NEAR(world.time().time - touched, cb->crumbleTime, 0.05);
  EXPECT_FALSE(cb->block->activeSelf()) << "its sprite is hidden";
  EXPECT_TRUE(until([&] { return !ref.alive(); }, 3)) << "destroyed once its dust has settled";
}

// ---- bell cannon --------------------------------------------------------------------------

TEST_F(MechanismTest, BellCannonTakesNobodyInItsFirstSecond) {
  floor();
  spawn(0);
  // Placed only after the player has settled, and 2.5 units ahead of it, so the player arrives
  // while the cannon is still new.
  SceneObject& o = place(templates.bellCannon, {pos().x + 2.5f, pos().y, 0});
  auto* c = o.getComponent<bellCannon>();
  seconds(0.6f);
  EXPECT_FALSE(c->player) << "the player passed through a fresh cannon";
  EXPECT_FALSE(move->noMovement);
}

// Shared start for the cannon tests. Both pointers stay null until load has run, and after it the
// player sits in the cannon with the countdown going, so a test calls load before anything else.
struct CannonTest : MechanismTest {
  SceneObject* cannonObj = nullptr;
  bellCannon* cannon = nullptr;
  // A cannon at 45 degrees, ready, and the player run into it.
  void load(SceneObject* parent = nullptr) {
    floor();
    cannonObj = &place(templates.bellCannon, {16, 1.6f, 0}, parent);
    cannonObj->transform().setEulerAngles({0, 0, 45});
    cannon = cannonObj->getComponent<bellCannon>();
    spawn(0);  // a second: the cannon is ready by then
    ASSERT_TRUE(until([&] { return bool(cannon->player); }, 3));
  }
};

TEST_F(CannonTest, AimsWithOneInputWhileItsCountdownStandsAndFiresAlongTheBarrel) {
  load();
  EXPECT_TRUE(move->noMovement);
  // While loaded the player is a child of the socket, so it turns with the cannon and also shares
  // the fate of whatever the cannon hangs under.
  EXPECT_EQ(player->parent(), cannon->socket.get());
  steps(1);
  const float angle0 = cannonObj->transform().eulerAngles().z;
  // Angle and timer are both taken before the first button goes down; every later check is a
  // difference from these two.
  const float timer0 = cannon->chargeTimer;
  move->buttonDown(false);  // left
  steps(30);
  const float turned = cannonObj->transform().eulerAngles().z - angle0;
  // rotateDir is -1 at 45 degrees, so left turns it counter-clockwise at 120 degrees a second.
  EXPECT_NEAR(turned, 30 * kStep * cannon->rotationSpeed, 1.5f);
  EXPECT_NEAR(cannon->chargeTimer, timer0, 0.03f) << "the countdown stands while aiming";
  EXPECT_EQ(cannon->shownArrows, 2);
  move->buttonDown(true);  // both held: the countdown runs, the aim stays
  steps(10);
  EXPECT_NEAR(cannonObj->transform().eulerAngles().z - angle0, turned, 0.01f);
  // Ten steps take 0.2 s off the countdown, and at least 0.15 of it must show.
  EXPECT_LT(cannon->chargeTimer, timer0 - 0.15f);
  EXPECT_EQ(cannon->shownArrows, 3);
  // With neither button held the aim stays put and the countdown runs out by itself.
  move->buttonUp(false);
  move->buttonUp(true);
  ASSERT_TRUE(until([&] { return !cannon->player; }, 3));
  // Fired in the frame just run: the velocity is the shot itself.
  const Vec2 v = body->velocity();
  EXPECT_NEAR(v.length(), cannon->launchSpeed, 0.5f);
  // Dividing by the length leaves the direction, so the dot product is the cosine of the angle to
  // the barrel; above 0.999 means less than about 2.6 degrees off.
  EXPECT_GT(Vec2::dot(v / v.length(), cannon->barrel()), 0.999f);
  EXPECT_EQ(player->parent(), nullptr);
  // The player was tilted with the cannon while inside and must come out upright.
  EXPECT_NEAR(player->transform().eulerAngles().z, 0, 1e-3f);
  // The flight ends on landing, and the player steers again.
  EXPECT_TRUE(move->noMovement);
  ASSERT_TRUE(until([&] { return !move->noMovement; }, 3));
  ASSERT_TRUE(until([&] { return move->isGrounded; }, 3));
  const float x0 = pos().x;
  steps(20);
  // More than 2 units in 0.4 s, in either direction, as the shot decides which way the player
  // faces.
  EXPECT_GT(std::fabs(pos().x - x0), 2) << "it runs on after the shot";
}

// Each case builds a level of its own, because the tile is gone or hidden afterwards. The cannon
// hangs under the tile and the loaded player under the cannon, so without a release the player
// would be destroyed or hidden along with them.
TEST_F(CannonTest, LetsGoOfThePlayerWhenItsTileIsHiddenOrDestroyed) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    MechanismLevel level;
    SceneObject& tile = level.scene.createObject("tile copy");
    level.floor();
    SceneObject& c = level.place(level.templates.bellCannon, {16, 1.6f, 0}, &tile);
    auto* cannon = c.getComponent<bellCannon>();
    level.spawn(0);
    ASSERT_TRUE(level.until([&] { return bool(cannon->player); }, 3));
    // A reference rather than the plain pointer, so that the test can ask whether the player
    // survived the tile's destruction.
    Ref<SceneObject> player(level.player);
    if (destroy) level.world.destroyImmediate(tile);
    else tile.setActive(false);
    level.steps(1);
    ASSERT_TRUE(player.alive());
    EXPECT_TRUE(player->activeInHierarchy());
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_FALSE(level.move->noMovement);
  }
}

// A pause platform (not a mechanism of its own, but it carries the player the same way) in a
// streamed tile lets go of the player when the tile goes.
TEST(PausePlatform, LetsGoOfThePlayerWhenItsTileIsHiddenOrDestroyed) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    MechanismLevel level;
    level.floor();
    SceneObject& tile = level.scene.createObject("tile copy");
    SceneObject& pad = level.scene.createObject("pause", &tile);
    pad.setTag("pause");
    // The platform spans x = 10 to 14 and y = 0 to 0.5, so it stands on the floor in the player's
    // way.
    pad.transform().setPosition({12, 0.25f, 0});
    pad.addComponent<BoxCollider2D>().setSize({4, 0.5f});
    level.spawn(0);
    ASSERT_TRUE(level.until([&] { return level.player->parent() == &pad; }, 3)) << "it stopped on the platform";
    Ref<SceneObject> player(level.player);
    if (destroy) level.world.destroyImmediate(tile);
    else tile.setActive(false);
    level.steps(1);
    ASSERT_TRUE(player.alive());
    EXPECT_TRUE(player->activeInHierarchy());
    EXPECT_EQ(player->parent(), nullptr);
    // Being unparented is not enough: with the pause flag still set the player would stand still
    // where the platform was.
    EXPECT_FALSE(level.move->pausedWalking) << "it runs on";
  }
}

// ---- bumper -------------------------------------------------------------------------------

TEST_F(MechanismTest, BumperThrowsThePlayerAndItsMirrorThrowsTheOtherWay) {
  for (float xs : {1.0f, -1.0f}) {
    SCOPED_TRACE(xs);
    MechanismLevel level;
    level.floor();
    SceneObject& b = level.place(level.templates.pinballBumper, {16, 1.2f, 0});
    // A negative x scale mirrors the bumper. The expected push then changes sign in x and keeps
    // its y.
    b.transform().setLocalScale({xs, 1, 1});
    level.spawn(0);
    auto* bumper = b.getComponent<pinballBumper>();
    ASSERT_TRUE(level.until([&] { return bumper->hits > 0; }, 3));
    // Read in the frame of the hit, before gravity and running have changed the throw by more than
    // the tolerance of 0.5.
    const Vec2 v = level.body->velocity();
    EXPECT_NEAR(v.x, bumper->force.x * xs, 0.5f);
    EXPECT_NEAR(v.y, bumper->force.y, 0.5f);
  }
}

// ---- key door -----------------------------------------------------------------------------

TEST_F(MechanismTest, KeyDoorOpensOnlyWithAKeyAndSpendsOne) {
  floor();
  SceneObject& d = place(templates.keyDoor, {16, 0, 0});
  Ref<SceneObject> door(&d);
  spawn(0);
  // Time enough to run the 16 units and be stopped by the shut door, which the position check
  // below confirms.
  seconds(1.5f);
  EXPECT_TRUE(door.alive()) << "no key: it stays shut";
  EXPECT_LT(pos().x, 16);
  // Two keys picked up: the door takes one.
  for (int i = 0; i < 2; ++i) {
    SceneObject& k = scene.createObject("key");
    k.transform().setPosition(player->transform().position());
    auto& item = k.addComponent<powerupItem>();
    item.type = PlayerPowerups::itemType::KEY;
    // The item is handed to the powerups directly, so the count does not depend on the player
    // touching the key.
    powerups->powerupAction(item);
  }
  ASSERT_EQ(powerups->followerCount[PlayerPowerups::itemType::KEY], 2);
  // The player stands stopped against the door inside its trigger: set it back to run in again.
  player->transform().setPosition({8, pos().y, 0});
  // The door had stopped the player; without clearing this it would stay at x = 8 and never enter
  // the trigger again.
  move->pausedWalking = false;
  ASSERT_TRUE(until([&] { return !door.alive(); }, 3));
  EXPECT_EQ(powerups->followerCount[PlayerPowerups::itemType::KEY], 1);
  steps(5);
  EXPECT_EQ(world.findObjectsOfType<keyDoor>().size(), 0u);
}

// ---- torch --------------------------------------------------------------------------------

TEST_F(MechanismTest, TorchLightsOnceFeedsTheComboAndReturnsItsPoolFlame) {
  floor();
  SceneObject& o = place(templates.torch, {6, 0, 0});
  auto* t = o.getComponent<torch>();
  auto* flame = t->flameRenderer.get();
  // Starting 26 units short of the torch leaves it still unlit after the settling second, so the
  // unlit material can be checked first.
  spawn(-20);
  ASSERT_EQ(flame->sharedMaterial, torch::unlitFire);
  ASSERT_TRUE(until([&] { return t->isLighting; }, 3));
  EXPECT_GT(move->comboTimer, 0.5f * move->comboTime.x) << "one combo unit";
  // Sharing ownership keeps the material readable after the torch has given it up, which the check
  // of its size at the end needs.
  std::shared_ptr<Material> borrowed = t->lightingFire;
  ASSERT_TRUE(borrowed);
  EXPECT_EQ(flame->sharedMaterial, borrowed);
  steps(10);
  EXPECT_GT(borrowed->getFloat("_size"), 0.1f) << "the flame grows";
  ASSERT_TRUE(until([&] { return t->isLit; }, 1));
  EXPECT_EQ(flame->sharedMaterial, torch::litFire);
  // It goes back with size 0, so the next torch to borrow it starts from no flame.
  EXPECT_FLOAT_EQ(borrowed->getFloat("_size"), 0) << "back in the pool";
  EXPECT_FLOAT_EQ(torch::litFire->getFloat("_size"), 1);
  // A lit torch touched again does nothing.
  move->comboTimer = 0;
  t->onTriggerEnter(firstCollider(*player));
  EXPECT_FLOAT_EQ(move->comboTimer, 0);
  EXPECT_TRUE(t->isLit);
}

// ---- quick checkpoint ---------------------------------------------------------------------

TEST_F(MechanismTest, QuickCheckpointLogsForAnythingAndMovesOnlyThePlayer) {
  floor();
  SceneObject& o = place(templates.quickCheckpoint, {16, 0, 0});
  auto* q = o.getComponent<quickCheckpoint>();
  q->checkpoint = {10, 12, 0};
  // Dropped from y = 4 through the checkpoint; 40 steps are 0.8 s, enough to fall past y = 2.
  SceneObject& box = crate({16, 4}, 0.5f);
  steps(40);
  EXPECT_TRUE(log.contains("heckpoint yeah"));
  EXPECT_LT(box.transform().position().y, 2) << "a crate is not moved";
  // Cleared so that the next match can only come from an entry after the crate's.
  log.clear();
  spawn(0);
  ASSERT_TRUE(until([&] { return q->uses > 0; }, 3));
  EXPECT_TRUE(log.contains("heckpoint yeah"));
  // The checkpoint is an offset from the object, not a place in the world: 16 + 10 = 26.
  EXPECT_NEAR(pos().x, 26, 0.5f);
  EXPECT_GT(pos().y, 10);
}

}  // namespace spire::test
