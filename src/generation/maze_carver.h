#pragma once
// Carves a maze into a grid of walls with a randomised depth-first search that opens a cell only
// when its one open neighbour is the cell it is carved from, so passages never join into loops.
// Pure logic: MazeGenerator places the blocks.
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/math/vec.h"

namespace spire {

class MazeCarver {
 public:
  static constexpr const char* kSizeError = "Width and Height must be greater than 2 to make a maze";

  MazeCarver(int width, int height) : width_(width), height_(height) {}

  // Maze[x][y]: 1 = wall, 0 = passage. Filled with walls, then carved from (1, 1).
  // Throws std::invalid_argument(kSizeError) when either side is 2 or less.
  const std::vector<std::vector<int>>& CreateMaze(Random& rnd);

  std::vector<Vec2> GetValidNeighbors(Vec2 centerTile) const;
  bool HasThreeWallsIntact(Vec2 cell) const;
  bool IsInside(Vec2 p) const;

  Vec2 CurrentTile() const { return current_; }
  // Refuses (throws kSizeError) positions on or outside the border ring.
  void setCurrentTile(Vec2 p);

  const std::vector<std::vector<int>>& Maze() const { return maze_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The four neighbour steps, in the order the carving tries them.
  static constexpr Vec2 offsets[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

 private:
  int at(Vec2 p) const { return maze_[int(p.x)][int(p.y)]; }

  int width_, height_;
  std::vector<std::vector<int>> maze_;
  Vec2 current_{0, 0};
  std::vector<Vec2> tileToTry_;
};

}  // namespace spire
