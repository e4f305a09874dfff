#pragma once
// Builds a rectangular maze of wall blocks when its scene starts: the carving is MazeCarver's; this
// places one block (a box collider and a sprite) per remaining wall cell as a child of its object.
// Stands alone: nothing else refers to it. Randomness is its own generator, seeded from the clock
// (or from `seed` when that is not 0, so a maze can be repeated), never the tower's shared one.
#include <string>
#include <vector>

#include "generation/maze_carver.h"
#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"

namespace spire {

class MazeGenerator : public Behaviour<MazeGenerator> {
 public:
  int width = 0, height = 0;  // more than 2 each
  Sprite brick;               // blocks get no sprite when it is not set
  Vec2 brickSize{1, 1};
  Vec2 scale{1, 1};
  int seed = 0;  // 0: seeded from the clock

  std::vector<std::vector<int>> Maze;  // Maze[x][y]: 1 wall, 0 passage
  std::vector<Vec3> pathMazes;
  std::string MazeString;

  static inline SelfRef<MazeGenerator> instance;  // the last one created
  static MazeGenerator* Instance() { return instance.get(); }

  MazeGenerator();
  MazeGenerator(const MazeGenerator& o);

  void onCreate() override;
  // Clears twice, then builds; a size error is logged (the scene goes on without a maze).
  void start() override;

  void clearBlocks();
  // Throws std::invalid_argument(MazeCarver::kSizeError) for sides of 2 or less.
  void MakeBlocks();
  std::vector<std::vector<int>> CreateMaze();
  std::vector<Vec2> GetValidNeighbors(Vec2 centerTile) const { return carver_.GetValidNeighbors(centerTile); }
  bool HasThreeWallsIntact(Vec2 cell) const { return carver_.HasThreeWallsIntact(cell); }
  bool IsInside(Vec2 p) const { return carver_.IsInside(p); }
  Vec2 CurrentTile() const { return carver_.CurrentTile(); }

 private:
  Random rnd_;
  MazeCarver carver_{0, 0};
};

}  // namespace spire
