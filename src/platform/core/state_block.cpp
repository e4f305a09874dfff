#include "platform/core/state_block.h"

#include <algorithm>

namespace spire {

namespace {

// Function-local: blocks register from static initialisers of other files, in no fixed order.
std::vector<StateBlock::Entry>& table() {
  static std::vector<StateBlock::Entry> t;
  return t;
}

}  // namespace

StateBlock::StateBlock(std::string name, StateBlockFn fn) { table().push_back({std::move(name), fn, this}); }

StateBlock::~StateBlock() {
  auto& t = table();
  t.erase(std::remove_if(t.begin(), t.end(), [this](const Entry& e) { return e.owner == this; }), t.end());
}

std::vector<StateBlock::Entry> StateBlock::registered() {
  std::vector<Entry> out = table();
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return out;
}

}  // namespace spire
