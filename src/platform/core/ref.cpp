#include "platform/core/ref.h"

namespace spire {

InstanceTable& InstanceTable::instance() {
  static InstanceTable table;
  return table;
}

Handle InstanceTable::allocate(void* ptr) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  slots_[index].ptr = ptr;
  ++live_;
  return {index, slots_[index].generation};
}

void InstanceTable::bind(Handle h, void* ptr) {
  if (h.index < slots_.size() && slots_[h.index].generation == h.generation) slots_[h.index].ptr = ptr;
}

void InstanceTable::release(Handle h) {
  if (h.index == 0 || h.index >= slots_.size()) return;
  Slot& s = slots_[h.index];
  if (s.generation != h.generation) return;
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(h.index);
  --live_;
}

RefRemapScope::RefRemapScope() : previous_(tOpenRemapScope) { tOpenRemapScope = this; }
RefRemapScope::~RefRemapScope() { tOpenRemapScope = previous_; }

void RefRemapScope::apply(Handle& h) {
  if (!tOpenRemapScope || h.index == 0) return;
  auto it = tOpenRemapScope->map_.find(key(h));
  if (it != tOpenRemapScope->map_.end()) h = it->second;
}

}  // namespace spire
