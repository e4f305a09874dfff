// The player's override point for scripted inputs: while a script holds the inputs the devices
// are not read, the script's presses do what the devices' do, and a take-over lets go of what
// the other side held without a jump.
#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "platform/input/input_system.h"
#include "player_fixture.h"

namespace spire::test {
namespace {

class ScriptedInputTest : public PlayerTest {
 protected:
  InputSystem& input = InputSystem::of(world);
};

TEST_F(ScriptedInputTest, AScriptedTapJumpsAsADeviceTapDoesAndTheDevicesWait) {
  spawn(0);
  move->scripted.active = true;
  input.pressButton(buttonNames::pressLeft);  // ignored while the script holds the inputs
  steps(2);
  EXPECT_FALSE(PlayerMovement::holdingLeft);
  EXPECT_TRUE(move->facingRight);

  move->scripted.right = true;
  steps(1);
  EXPECT_TRUE(PlayerMovement::holdingRight);
  EXPECT_TRUE(move->crouch);
  move->scripted.right = false;
  EXPECT_TRUE(launched()) << "the release jumps, as a key's does";

  input.releaseButton(buttonNames::pressLeft);
  seconds(2);
  move->scripted.active = false;
  input.pressButton(buttonNames::pressLeft);  // the devices count again
  steps(2);
  EXPECT_TRUE(PlayerMovement::holdingLeft);
  EXPECT_FALSE(move->facingRight);
  input.releaseButton(buttonNames::pressLeft);
  steps(1);
}

TEST_F(ScriptedInputTest, TakingOverLetsGoOfAHeldKeyWithoutAJump) {
  spawn(0);
  input.pressButton(buttonNames::pressRight);
  seconds(0.3f);
  ASSERT_TRUE(PlayerMovement::holdingRight);
  move->scripted.active = true;
  EXPECT_FALSE(launched(10));
  EXPECT_FALSE(PlayerMovement::holdingRight);
  EXPECT_FALSE(move->crouch);
  input.releaseButton(buttonNames::pressRight);  // the key's release is not the script's
  EXPECT_FALSE(launched(10));
}

}  // namespace
}  // namespace spire::test
