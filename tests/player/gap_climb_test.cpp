// Up through a top gap: the tile templates' cells are 20 tiles of 1.28 units with one-tile walls,
// so a top gap is a 4-tile-wide hole through two tiles of floor (this cell's top row and the row
// under the next cell). From a ledge under the gap a held jump goes up into the hole, and a wall
// jump off the hole's side, if needed, puts the player on the floor above.
#include <cstdio>

#include "player_fixture.h"

namespace spire::test {
namespace {

constexpr float kTile = 1.28f;

// Cell-local tiles (column, row from the top) of a cell whose bottom-left corner is at (x0, 0).
struct Cell {
  PlayerLevel& l;
  float x0;
  void tiles(const char* name, int c0, int r0, int c1, int r1, bool halfHeight = false) {
    float top = float(20 - r0) * kTile, bottom = float(19 - r1) * kTile;
    if (halfHeight) bottom = top - kTile / 2;
    l.block(name, x0 + float(c0) * kTile, bottom, x0 + float(c1 + 1) * kTile, top);
  }
};

// Tries the climb from a ledge at `ledgeRow` under the top-left gap; true when the player ends up
// standing on the floor of the cell above.
bool climbsThroughGap(int ledgeRow) {
  PlayerLevel l;
  l.spawn(60);
  Cell lower{l, 300};
  lower.tiles("leftWall", 0, 0, 0, 19);
  lower.tiles("rightWall", 19, 0, 19, 19);
  lower.tiles("ceilingLeft", 0, 0, 2, 0);
  lower.tiles("ceilingRight", 7, 0, 19, 0);
  lower.tiles("ledge", 3, ledgeRow, 6, ledgeRow, true);
  // The next cell up: its bottom row has the matching gap.
  float above = 20 * kTile;
  l.block("upperLeft", 300, above, 300 + 3 * kTile, above + kTile);
  l.block("upperRight", 300 + 7 * kTile, above, 300 + 20 * kTile, above + kTile);
  l.block("upperWall", 300 + 19 * kTile, above, 300 + 20 * kTile, above + 20 * kTile);
  l.block("upperWallLeft", 300, above, 300 + kTile, above + 20 * kTile);

  float ledgeTop = float(20 - ledgeRow) * kTile;
  l.move->setPosition({300 + 3.5f * kTile, ledgeTop + 0.8f, 0});  // waits for input: stands still
  l.steps(20);
  l.hold(true, 0.3f);  // facing side: a straight held jump
  for (int i = 0; i < 200; ++i) {
    l.steps(1);
    if (l.move->wallPerched && l.body->velocity().y < 0) l.tap(!l.move->facingRight);  // wall jump off
    if (l.move->isGrounded && l.body->velocity().y <= 0.01f && i > 10) break;
  }
  return l.feet() > above + kTile - 0.05f;
}

TEST(GapClimb, FromALedgeFourTilesUnderTheCeilingTheNextCellIsReached) {
  for (int row : {3, 4, 5, 6}) {
    bool ok = climbsThroughGap(row);
    std::printf("ledge at row %d: %s\n", row, ok ? "climbs" : "does not climb");
    if (row <= 4) {
      EXPECT_TRUE(ok) << row;
    }
  }
}

}  // namespace
}  // namespace spire::test
