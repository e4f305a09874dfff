#pragma once
// A menu built like a wall of bricks: a grid of plain blocks laid in a brick pattern, with
// button blocks standing in for some of them. It flies in and out block by block on unscaled
// time (so it works while the game is frozen), each block turning half a turn on the way and the
// bottom-left block leading. Built on creation (or earlier by the menu manager), then hidden.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;

class blockMenu : public Behaviour<blockMenu> {
 public:
  struct button {
    std::string name;          // the label
    Vec2i pos;                 // its cell; wraps into the grid
    Vec2 customSize{0, 0};     // zero: blockSize
    Event<> action;            // what a click does
  };

  Vec2 blockSize{100, 60};     // UI units
  Vec2i gridSize{4, 3};        // columns, rows
  Ref<SceneObject> block;        // template: a rect with a button and a moveOnClick
  Ref<SceneObject> buttonBlock;  // template: a rect with a button and a text field below it
  std::vector<button> buttons;
  float transitionTime = 1;    // seconds of a fly-in or fly-out
  float timer = 0;             // seconds into the current animation

  // The grids, indexed by cell (column + row * columns); empty until spawnBlocks.
  std::vector<Ref<SceneObject>> spawnedBlocks;
  std::vector<Ref<SceneObject>> spawnedButtons;
  struct places { Vec3 shown, hidden; };
  std::vector<places> blockPos;

  bool spawned() const { return !blockPos.empty(); }
  // The block drawn in a cell: its button block, else its plain block, else null.
  SceneObject* blockAt(int col, int row) const;
  // The button block of the first button (the one keyboard and gamepad start on), or null.
  SceneObject* firstButton() const;

  void onCreate() override;
  void spawnBlocks();
  void show();
  void hide();
  void showAnimation(bool on);
  void showInstant(bool on);
  void Clear();
  Routine show(bool on);

 private:
  size_t cell(int col, int row) const { return size_t(col) + size_t(row) * size_t(gridSize.x); }
  float screenHeight() const;
};

}  // namespace spire
