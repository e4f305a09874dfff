/*
 * Hands out and retires the slots behind weak handles. A table claims an entry in the shared list
 * of worlds, allocate gives an instance a slot, and release empties it. Slot and world numbers are
 * recycled through free lists, so the generations are what tell an old handle from a new one.
 * RefRemapScope keeps a per-thread chain of open scopes, of which the innermost rewrites copied
 * handles.
 */
#include "platform/core/ref.h"

namespace spire {

InstanceTable::InstanceTable(World& world) {
  if (!freeWorlds_.empty()) {
    world_ = freeWorlds_.back();
    freeWorlds_.pop_back();
  } else {
    world_ = static_cast<uint16_t>(worlds_.size());
    worlds_.push_back(Entry{});
  }
  Entry& e = worlds_[world_];
  e.table = this;
  e.world = &world;
  worldGeneration_ = e.generation;
}

InstanceTable::~InstanceTable() {
  Entry& e = worlds_[world_];
  e.table = nullptr;
  e.world = nullptr;
  // After 65535 the counter wraps to 0 and is moved on to 1, so a default handle, whose
  // worldGeneration is 0, never matches an entry.
  if (++e.generation == 0) e.generation = 1;  // every handle of this world now reads as absent
  freeWorlds_.push_back(world_);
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
  return {index, slots_[index].generation, world_, worldGeneration_};
}

void InstanceTable::bind(Handle h, void* ptr) {
  InstanceTable* t = tableOf(h);
  if (t && h.index < t->slots_.size() && t->slots_[h.index].generation == h.generation) t->slots_[h.index].ptr = ptr;
}

void InstanceTable::release(Handle h) {
  InstanceTable* t = tableOf(h);
  if (!t || h.index == 0 || h.index >= t->slots_.size()) return;
  Slot& s = t->slots_[h.index];
  // A second release of the same handle stops here, so an index cannot enter the free list twice.
  if (s.generation != h.generation) return;
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t->free_.push_back(h.index);
  --t->live_;
}

RefRemapScope::RefRemapScope() : previous_(tOpenRemapScope) { tOpenRemapScope = this; }
RefRemapScope::~RefRemapScope() { tOpenRemapScope = previous_; }

void RefRemapScope::apply(Handle& h) {
  if (!tOpenRemapScope || h.index == 0) return;
  auto it = tOpenRemapScope->map_.find(h);
  // Handles that were not added to the scope keep their target.
  if (it != tOpenRemapScope->map_.end()) h = it->second;
}

}  // namespace spire
