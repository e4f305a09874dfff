// Conveyor belts, treadmills and powered doors with the game's player.
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/conveyor_belt.h"
#include "hazards/powered_door.h"
#include "hazards/tread_mill.h"
#include "platform/render/material.h"
#include "mechanism_fixture.h"
#include "player/player_links.h"
#include "player/run_drain.h"

namespace spire::test {

TEST_F(MechanismTest, TreadmillChargesWhileThePlayerRunsOnItAndOpensItsDoor) {
  // The pit is 7.68 wide and centred on x = 20, where the treadmill goes; its bottom is at y =
  // -0.64, the height the treadmill is placed at.
  floorWithPit(16.16f, 23.84f, 0.64f);
  SceneObject& m = place(templates.treadMill, {20, -0.64f, 0});
  auto* mill = m.getComponent<treadMill>();
  SceneObject& d = place(templates.poweredDoor, {26, 0.64f, 0});
  auto* door = d.getComponent<poweredDoor>();
  door->conveyor = Ref<treadMill>(mill);
  spawn(0);
  const float closedY = d.transform().position().y;
  ASSERT_TRUE(until([&] { return move->treadmill == Ref<runDrain>(mill); }, 3)) << "it ran onto the belt";
  // Held back: the player runs on the spot short of the belt's middle.
  seconds(2);
  EXPECT_LT(pos().x, 20.2f);
  EXPECT_GT(pos().x, 16.0f);
  EXPECT_GT(mill->speed, 0.9f);
  EXPECT_GT(mill->energy, 0.6f) << "running charges it";
  EXPECT_LE(mill->energy, mill->maxEnergy);
  ASSERT_TRUE(until([&] { return door->openness > 0.99f; }, 5));
  EXPECT_NEAR(d.transform().position().y - closedY, door->openness * door->openOffset.y, 0.01f);
  // Turned round, the player runs off against the belt unhindered; the belt winds down and the
  // door closes with it.
  move->Flip(false);
  steps(2);
  // A factor of 1 means no drag: facing against the belt, the player keeps its whole speed even
  // while still on it.
  EXPECT_FLOAT_EQ(playerLinks::treadmillDrain(move->treadmill, player->transform()), 1);
  ASSERT_TRUE(until([&] { return !move->treadmill; }, 2)) << "it left the belt";
  EXPECT_FLOAT_EQ(mill->speed, 0);
  // Comparing with exactly 0 works because the energy is clamped there as it decays.
  ASSERT_TRUE(until([&] { return mill->energy == 0; }, 10));
  // One more frame lets the door take up the energy that has just reached 0.
  steps(1);
  EXPECT_NEAR(d.transform().position().y, closedY, 1e-4f);
}

TEST_F(MechanismTest, DoorFollowsTheEnergyWithoutDelay) {
  SceneObject& m = place(templates.treadMill, {0, 0, 0});
  auto* mill = m.getComponent<treadMill>();
  // Without decay the stored energy is still whole when the door reads it in the next step.
  mill->energyDecay = 0;
  SceneObject& d = place(templates.poweredDoor, {6, 0, 0});
  auto* door = d.getComponent<poweredDoor>();
  door->conveyor = Ref<treadMill>(mill);
  // Energy 0 to 2 maps to openness 0 to 1, so the door is half open at an energy of 1.
  door->openingCurve = AnimationCurve::linear(0, 0, 2, 1);
  steps(1);
  // The energies rise and then fall back to 0, so a door that lagged or only ever opened would
  // miss a value.
  for (float e : {0.0f, 1.0f, 3.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(e);
    mill->energy = 0;
    mill->storeEnergy(e);
    steps(1);
    // The energy is capped first and the openness second: 0.5 gives 0.25 of the offset, while 3 is
    // cut to the mill's maximum before it is halved.
    const float want = std::min(e, mill->maxEnergy) / 2;
    EXPECT_NEAR(d.transform().position().y, std::min(want, 1.0f) * door->openOffset.y, 1e-4f);
  }
}

TEST_F(MechanismTest, BeltTexturesScrollByGameTimeAndStandInAPause) {
  SceneObject& m = place(templates.treadMill, {0, 0, 0});
  auto* mill = m.getComponent<treadMill>();
  SceneObject& b = place(templates.conveyorBelt, {20, 0, 0});
  auto* belt = b.getComponent<conveyorBelt>();
  // Full energy without decay keeps the treadmill's belt turning with nobody on it.
  mill->energy = mill->maxEnergy;
  mill->energyDecay = 0;
  steps(2);
  ASSERT_TRUE(mill->beltMaterial && belt->beltMaterial);
  const float m0 = mill->beltMaterial->mainTextureOffset().y, b0 = belt->beltMaterial->mainTextureOffset().y;
  world.setTimeScale(0);
  steps(30);
  EXPECT_FLOAT_EQ(mill->beltMaterial->mainTextureOffset().y, m0);
  EXPECT_FLOAT_EQ(belt->beltMaterial->mainTextureOffset().y, b0);
  world.setTimeScale(1);
  steps(3);
  EXPECT_NE(mill->beltMaterial->mainTextureOffset().y, m0);
  EXPECT_NE(belt->beltMaterial->mainTextureOffset().y, b0);
}

TEST_F(MechanismTest, ConveyorCarriesThePlayerAndDragsCratesWithoutMovingItself) {
  floorWithPit(26.16f, 33.84f, 0.64f);
  SceneObject& b = place(templates.conveyorBelt, {30, -0.64f, 0});
  // The crate's underside starts at 0.5 - 0.4 = 0.1, just above the belt, so it drops straight
  // onto it.
  SceneObject& box = crate({30, 0.5f}, 0.8f);
  spawn(0);
  const Vec3 beltAt = b.transform().position();
  // On plain floor the player runs at its run speed; on the belt it is carried faster.
  const float floorSpeed = body->velocity().x;
  // Both conditions matter: the belt must have taken the player, and the player must be standing,
  // before its speed is compared.
  ASSERT_TRUE(until([&] { return bool(b.getComponent<conveyorBelt>()->player) && move->isGrounded; }, 4));
  steps(5);
  EXPECT_GT(body->velocity().x, floorSpeed + 1.5f);
  EXPECT_GT(box.transform().position().x, 31) << "the crate slid along";
  EXPECT_EQ(b.transform().position(), beltAt);
}

}  // namespace spire::test
