/*
 * Turns a carved grid into scene objects. start removes old blocks and calls MakeBlocks, which
 * gets the grid from CreateMaze, creates a block for each wall and records each passage in
 * pathMazes. The carver is kept afterwards, so the neighbour and position queries answer for the
 * last maze carved.
 */
#include "generation/maze_generator.h"

#include <chrono>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace spire {

namespace {
int32_t clockSeed() {
  auto t = std::chrono::steady_clock::now().time_since_epoch().count();
  // Folds the upper half of the tick count into the lower, so both affect the 32-bit seed.
  return static_cast<int32_t>(t ^ (t >> 32));
}
}  // namespace

MazeGenerator::MazeGenerator() : rnd_(clockSeed()) {}
// A copy is a new maze: it draws from its own clock seed, not the template's sequence.
MazeGenerator::MazeGenerator(const MazeGenerator& o)
    : Behaviour(o), width(o.width), height(o.height), brick(o.brick), brickSize(o.brickSize), scale(o.scale),
      seed(o.seed), rnd_(clockSeed()) {}

void MazeGenerator::onCreate() { claimLatest(instance, this); }

void MazeGenerator::start() {
  clearBlocks();
  clearBlocks();
  try {
    MakeBlocks();
  } catch (const std::invalid_argument& e) {
    debugLog::error(std::string("MazeGenerator: ") + e.what());
  }
}

void MazeGenerator::clearBlocks() {
  SceneObject& self = object();
  while (self.childCount() > 0) world().destroyImmediate(*self.child(self.childCount() - 1));
}

std::vector<std::vector<int>> MazeGenerator::CreateMaze() {
  // A non-zero seed gives the same maze on every call; with 0 the sequence runs on and the next
  // maze differs.
  if (seed != 0) rnd_.reseed(seed);
  carver_ = MazeCarver(width, height);
  return carver_.CreateMaze(rnd_);
}

void MazeGenerator::MakeBlocks() {
  const Vec2 step{scale.x * brickSize.x, scale.y * brickSize.y};
  clearBlocks();
  // Reset before carving, so if CreateMaze throws, Maze is all walls and no old path remains.
  Maze.assign(width > 0 ? width : 0, std::vector<int>(height > 0 ? height : 0, 1));
  pathMazes.clear();
  MazeString.clear();
  Maze = CreateMaze();
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      if (Maze[i][j] == 1) {
        MazeString += "X";
        SceneObject& block = world().createObjectIn(*object().scene(), "block " + std::to_string(i) + "," + std::to_string(j));
        block.addComponent<BoxCollider2D>().setSize(brickSize);
        auto& sr = block.addComponent<SpriteRenderer>();
        if (brick.valid()) sr.sprite = brick;
        block.transform().setPosition({step.x * i, step.y * j, 0});
        block.transform().setLocalScale({scale.x, scale.y, 0});
        block.setParent(&object(), true);
      } else {
        MazeString += "0";
        pathMazes.push_back({float(i), float(j), 0});
      }
    }
    // Ends a column, not a row: each text line holds one x, with y increasing along it.
    MazeString += "\n";
  }
  debugLog::info(MazeString);
}

}  // namespace spire
