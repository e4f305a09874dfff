#pragma once
// A world with physics, one small level built in code and the game's player template in it.
//
//   x: -41 hazard | -32..-25 thick flip wall | -12.56..-10 flip wall | -6..-2 pause platform |
//      0 start | 6..7 wall hanging from y = 4 | 12..13 wall | 40..50 ledge 6 high |
//      100..110 deep block from y = -40 to -18
//   The floor's top is y = 0 from x = -200 to 200; beyond it there is nothing to land on.
// One physics step per frame (0.02 s frames), so a call between frames acts as the frame update
// of the frame just run did.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/look_rules.h"
#include "player/player_animator.h"
#include "player/player_movement.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"
#include "support/level_fixture.h"

namespace spire::test {

struct PlayerLevel : PlayerCodeLevel {
  PlayerLevel() : PlayerCodeLevel("fixture") {}

  PlayerAnimator* anim = nullptr;

  void buildLevel() {
    block("floorLeft", -200, -2, -6, 0);
    block("pause", -6, -2, -2, 0).setTag("pause");
    block("floorRight", -2, -2, 200, 0);
    block("hazard", -41, 0, -40, 1, gameLayers::kHazard);
    block("thickFlipWall", -32, 0, -25, 6, gameLayers::kFlipWall);
    block("flipWall", -12.56f, 0, -10, 6, gameLayers::kFlipWall);
    block("hangingWall", 6, 4, 7, 40);
    block("wall", 12, 0, 13, 40);
    block("ledge", 40, 0, 50, 6);
    block("deep", 100, -40, 110, -18);
  }
  // Builds the level and the player with its feet at (x, y), settled there for a second (game
  // time must pass the 0.5 s a press is back-dated by, or the press would read as unheld).
  void spawn(float x, float y = 0, bool faceRight = true) {
    buildLevel();
    addThePlayer(x, y);
    if (!faceRight) move->Flip(false);
    anim = player->getComponent<PlayerAnimator>();
    steps(50);
  }
  void tap(bool right) {
    move->buttonDown(right);
    steps(1);
    move->buttonUp(right);
  }
  void hold(bool right, float s) {
    move->buttonDown(right);
    seconds(s);
    move->buttonUp(right);
  }
  float feet() const { return pos().y + playerShape::kFeetY; }
  // Launched upward: the body rises fast within a few steps.
  bool launched(int within = 4) {
    for (int i = 0; i < within; ++i) {
      steps(1);
      if (body->velocity().y > 8) return true;
    }
    return false;
  }
};

class PlayerTest : public ::testing::Test, public PlayerLevel {
 protected:
  LogCapture log;
};

}  // namespace spire::test
