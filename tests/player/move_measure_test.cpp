// Measures each move's height and reach with the shipped player template, headless, and prints
// the level designers' table (README, "Level design: what the player can reach"). The bounds
// keep the moves fitting the shipped tile templates: ledges 3 to 4 tiles apart, 4-tile gaps, and
// wall-jump shafts up to 7 tiles wide.
#include <cstdio>
#include <string>

#include "player_fixture.h"

namespace spire::test {
namespace {

constexpr float kTile = 1.28f;

struct Flight {
  float height = 0;  // highest feet position above the take-off
  float reach = 0;   // horizontal distance from take-off to landing at take-off height
};

class MoveMeasure : public PlayerTest {
 protected:
  // Follows the player from now until it is back on the ground.
  Flight fly(float x0, float y0) {
    Flight f;
    bool left = false;
    for (int i = 0; i < 400; ++i) {
      steps(1);
      f.height = std::max(f.height, feet() - y0);
      if (!move->isGrounded) left = true;
      if (left && move->isGrounded) break;
    }
    f.reach = std::fabs(pos().x - x0);
    return f;
  }
  static void row(const std::string& move, float h, float r) {
    std::printf("| %-40s | %5.2f | %4.1f | %5.2f | %4.1f |\n", move.c_str(), h, h / kTile, r, r / kTile);
  }
  // A chimney `tiles` wide at x = 150: wall jumps between its sides, the climb after six.
  float chimney(int tiles) {
    float x0 = 150, x1 = 150 + tiles * kTile;
    block("chimneyLeft", x0 - 1, 0, x0, 80);
    block("chimneyRight", x1, 0, x1 + 1, 80);
    move->setPosition({x0 + 1, 1, 0});
    steps(1);
    move->buttonUp(true);  // frees it after the teleport
    tap(true);             // jump at the right side
    if (!until([&] { return move->wallPerched && body->velocity().y < 0; }, 3)) return 0;
    float start = feet(), best = 0;
    bool right = false;
    for (int jump = 0; jump < 6; ++jump) {
      tap(right);
      right = !right;
      for (int i = 0; i < 150 && !(move->wallPerched && body->velocity().y < 0); ++i) {
        steps(1);
        best = std::max(best, feet() - start);
        if (move->isGrounded) return best;
      }
    }
    return best;
  }
};

TEST_F(MoveMeasure, DesignerTable) {
  std::printf("| move | height (units) | height (tiles) | reach (units) | reach (tiles) |\n");
  std::printf("|---|---|---|---|---|\n");

  spawn(60);
  seconds(1);  // up to running speed
  float runSpeed = std::fabs(body->velocity().x);
  row("run, speed mode 0 (per second)", 0, runSpeed);

  Vec2 p = pos();
  tap(true);
  Flight tapJump = fly(p.x, feet());
  row("tap jump", tapJump.height, tapJump.reach);

  seconds(0.5f);
  p = pos();
  hold(true, 0.3f);  // facing side: 0.5 s credited + 0.3 s held, a straight jump
  Flight held = fly(p.x, feet());
  row("held jump (crouch 0.3 s or more)", held.height, held.reach);

  seconds(0.5f);
  move->buttonDown(true);
  move->buttonDown(false);
  seconds(0.6f);
  p = pos();
  float superFeet = feet();
  move->buttonUp(false);  // right still held: faces right, drifts at half speed
  steps(5);
  move->buttonUp(true);  // let go, or holding on would glide down
  Flight super = fly(p.x, superFeet);
  row("super jump (both held 0.5 s, release one)", super.height, super.reach);

  EXPECT_GT(held.height, 5 * kTile) << "a held jump clears the 4-tile ledge spacing with a tile to spare";
  EXPECT_GT(tapJump.reach, 4 * kTile) << "a tap clears a four-tile gap";
  EXPECT_LT(tapJump.height, held.height);
  EXPECT_GT(super.height, 10 * kTile);

  // A flip through a 2-tile flip wall (the tile sets' flip walls) from standing against it.
  block("measureFlip", 90, 0, 90 + 2 * kTile, 6, gameLayers::kFlipWall);
  move->setPosition({87, 1, 0});
  steps(1);
  move->buttonUp(false);
  ASSERT_TRUE(until([&] { return move->canFlip; }, 3));
  seconds(0.2f);
  p = pos();
  float flipFeet = feet();
  move->buttonDown(true);
  steps(1);
  move->buttonUp(true);
  Flight flip = fly(p.x, flipFeet);
  row("flip through a 2-tile flip wall", flip.height, flip.reach);
  EXPECT_GT(flip.reach, 2 * kTile + 2 * playerShape::kBodyRadius);

  for (int tiles : {4, 5, 7}) {
    float climb = chimney(tiles);
    row("wall jumps, 6 in a " + std::to_string(tiles) + "-tile chimney", climb, float(tiles) * kTile);
    if (tiles <= 5) {
      EXPECT_GT(climb, 6 * kTile) << tiles << "-tile chimneys climb";
    }
    // Start the next chimney from the open floor again.
    for (const char* n : {"chimneyLeft", "chimneyRight"})
      if (SceneObject* o = world.find(n)) world.destroyImmediate(*o);
  }
}

}  // namespace
}  // namespace spire::test
