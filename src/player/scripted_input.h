#pragma once
// The player's two inputs held from code instead of the devices: the introduction, cutscenes and
// bots set `active` and hold left or right as a player would. While active, the keys, the pad and
// the touch buttons are not read; the controller turns changes of the held state into the same
// presses and releases the devices give (PlayerMovement::update), so every move the player can
// make a script can make.
namespace spire {

struct scriptedInput {
  bool active = false;
  bool left = false;
  bool right = false;
};

}  // namespace spire
