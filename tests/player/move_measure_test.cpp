// Measures each move's height and reach with the shipped player template, headless, and prints
// the level designers' table (README, "Level design"). The bounds keep the moves fitting the
// shipped tile templates: ledges 3 to 4 tiles apart, 4-tile gaps, shafts of 5 to 7 tiles.
#include <cstdio>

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
  static void row(const char* move, const Flight& f) {
    std::printf("| %-28s | %5.2f | %4.1f | %5.2f | %4.1f |\n", move, f.height, f.height / kTile, f.reach,
                f.reach / kTile);
  }
};

TEST_F(MoveMeasure, DesignerTable) {
  std::printf("| move | height (units) | height (tiles) | reach (units) | reach (tiles) |\n");
  std::printf("|---|---|---|---|---|\n");

  spawn(60);
  seconds(1);  // up to running speed
  float runSpeed = std::fabs(body->velocity().x);
  std::printf("run speed %.2f units/s (%.1f tiles/s)\n", runSpeed, runSpeed / kTile);

  Vec2 p = pos();
  tap(true);
  Flight tapJump = fly(p.x, feet());
  row("tap jump", tapJump);

  seconds(0.5f);
  p = pos();
  hold(true, 0.3f);  // facing side: 0.5 credited + 0.3 held, straight up
  Flight held = fly(p.x, feet());
  row("held jump", held);

  seconds(0.5f);
  move->buttonDown(true);
  move->buttonDown(false);
  seconds(0.6f);
  p = pos();
  move->buttonUp(false);  // keeps holding right: faces right
  Flight super = fly(p.x, feet());
  move->buttonUp(true);
  row("super jump", super);

  EXPECT_GT(held.height, 4 * kTile) << "a held jump must clear a ledge four tiles up";
  EXPECT_GT(tapJump.reach, 4 * kTile) << "a tap clears a four-tile gap";
  EXPECT_LT(tapJump.height, held.height);
  EXPECT_GT(super.height, 2 * held.height);
}

}  // namespace
}  // namespace spire::test
