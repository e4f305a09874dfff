#pragma once
// The arithmetic of a block menu, apart from its scene objects: where each block of the brick
// wall stands when shown and where it waits when hidden, which plain blocks a wide button
// covers, and how far along its flight a block is at a moment of the fly-in or fly-out.
#include <vector>

#include "platform/math/vec.h"

namespace spire::blockLayout {

// The shown local position of the block in column `col`, row `row` (row 0 at the bottom). Odd
// rows are shifted right by half a block, like bricks; the grid is centred with integer halves.
Vec3 shownPosition(Vec2 blockSize, Vec2i grid, int col, int row);

// The hidden local position: straight above or below the shown one, off the screen. Rows in the
// lower half leave downward to -1 screen height, rows in the upper half up to +1.5.
Vec3 hiddenPosition(Vec2 blockSize, Vec2i grid, int col, int row, float screenHeight);

// The columns of row `pos.y` that a button of this width, starting in column pos.x, covers.
std::vector<Vec2i> coveredCells(Vec2i pos, float width, float blockWidth, int columns);

// The start delay of a block, in units of 0.4 transition times: it grows from the bottom-left.
float blockDelay(Vec2i grid, int col, int row);

// How far from its shown place toward its hidden one a block is (0 shown, 1 hidden, clamped),
// `timer` seconds into an animation of `transitionTime` seconds that shows (on) or hides it.
float flightFraction(float timer, float transitionTime, float delay, bool on);

// A remainder that is never negative, so cells beyond either edge wrap into the grid.
int wrapIndex(int i, int n);

}  // namespace spire::blockLayout
