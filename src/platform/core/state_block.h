#pragma once
// Named blocks of the control port's state. A subsystem describes its own part of a running game
// (its creatures, its dialogue, its map) in a function beside its component and registers it here
// once; the port's state builder asks every registered block each time it answers, so adding a
// block never edits a central list. The platform only keeps the table: it knows no block.
//
//   // beside the component, in its .cpp (a file the game links anyway):
//   static const StateBlock kBlock("dialogue", [](World&) -> nlohmann::json {
//     if (auto* d = dialogueManager::self.get()) return {{"speaker", d->speaker}};
//     return nullptr;  // null while the scene has none
//   });
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace spire {

class World;

// Answers the block's value for this world: an object or list, or null when the running scenes
// have nothing of it. Called on the main thread between frames; it must not change the game.
using StateBlockFn = nlohmann::json (*)(World&);

// Registers a block while it lives (statics live for the whole run; a test may scope one).
class StateBlock {
 public:
  StateBlock(std::string name, StateBlockFn fn);
  ~StateBlock();
  StateBlock(const StateBlock&) = delete;
  StateBlock& operator=(const StateBlock&) = delete;

  struct Entry {
    std::string name;
    StateBlockFn fn;
    const StateBlock* owner;
  };
  // Every live registration, in name order (ties in registration order).
  static std::vector<Entry> registered();
};

}  // namespace spire
