/*
 * Opens cells one at a time from (1, 1), keeping a stack of the cells passed through. CreateMaze
 * moves to a random neighbour that GetValidNeighbors allows, or steps back down the stack when
 * there is none. The maze is finished when the stack is empty.
 */
#include "generation/maze_carver.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace spire {

bool MazeCarver::IsInside(Vec2 p) const { return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_; }

void MazeCarver::setCurrentTile(Vec2 p) {
  if (p.x < 1 || p.y < 1 || p.x >= width_ - 1 || p.y >= height_ - 1) throw std::invalid_argument(kSizeError);
  current_ = p;
}

bool MazeCarver::HasThreeWallsIntact(Vec2 v) const {
  int walls = 0;
  for (Vec2 s : offsets) {
    Vec2 q = v + s;
    if (IsInside(q) && at(q) == 1) ++walls;
  }
  return walls == 3;
}

std::vector<Vec2> MazeCarver::GetValidNeighbors(Vec2 centerTile) const {
  std::vector<Vec2> out;
  for (Vec2 s : offsets) {
    Vec2 q = centerTile + s;
    // Only cells with an odd coordinate: the even lattice stays wall between passages.
    if (int(q.x) % 2 != 1 && int(q.y) % 2 != 1) continue;
    if (!IsInside(q)) continue;  // a border cell's outside neighbour is never carved
    // A border cell has at most three neighbours inside the grid, and one is the open cell it is
    // reached from. It therefore counts two walls at most and stays closed, which keeps
    // setCurrentTile from throwing during the carving.
    if (at(q) == 1 && HasThreeWallsIntact(q)) out.push_back(q);
  }
  return out;
}

const std::vector<std::vector<int>>& MazeCarver::CreateMaze(Random& rnd) {
  maze_.assign(width_ > 0 ? width_ : 0, std::vector<int>(height_ > 0 ? height_ : 0, 1));
  tileToTry_.clear();
  setCurrentTile({1, 1});
  tileToTry_.push_back(current_);
  while (!tileToTry_.empty()) {
    maze_[int(current_.x)][int(current_.y)] = 0;
    std::vector<Vec2> n = GetValidNeighbors(current_);
    if (n.empty()) {
      setCurrentTile(tileToTry_.back());
      tileToTry_.pop_back();
    } else {
      tileToTry_.push_back(current_);
      setCurrentTile(n[rnd.rangeInt(0, int(n.size()) - 1)]);
    }
  }
  debugLog::info("Maze Generated ...");
  return maze_;
}

}  // namespace spire
