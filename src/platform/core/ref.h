#pragma once
// Weak handles. Every live scene object and component owns one slot of its world's instance
// table; a handle is plain data: the world's entry in the table of worlds and that entry's
// generation, the slot index and the slot's generation at the time it was taken (as Box2D's ids
// are). Destroying the instance bumps its slot's generation and a world's end bumps its entry's,
// so every handle to either reads as absent from then on, whatever outlives it (a static `self`,
// a list in another scene, a handle kept from a rehearsal world).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace spire {

class Component;
class SceneObject;
class World;

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  uint16_t world = 0;  // the world's entry; 0 is never a world
  uint16_t worldGeneration = 0;
  bool operator==(const Handle&) const = default;
};

// One world's slots. The statics find the table of the world a handle names, through the small
// table of live worlds; a handle of a world that has gone resolves to null and releases nothing.
class InstanceTable {
 public:
  explicit InstanceTable(World& world);
  ~InstanceTable();
  InstanceTable(const InstanceTable&) = delete;
  InstanceTable& operator=(const InstanceTable&) = delete;

  Handle allocate(void* ptr);
  static void bind(Handle h, void* ptr);  // fills a slot allocated with a null pointer
  static void release(Handle h);
  static void* resolve(Handle h) {
    if (h.world >= worlds_.size()) return nullptr;
    const Entry& e = worlds_[h.world];
    return e.generation == h.worldGeneration && e.table ? e.table->resolveHere(h) : nullptr;
  }
  // The world a handle was taken in, while that world lives.
  static World* worldOf(Handle h) {
    if (h.world == 0 || h.world >= worlds_.size()) return nullptr;
    const Entry& e = worlds_[h.world];
    return e.generation == h.worldGeneration ? e.world : nullptr;
  }
  size_t liveCount() const { return live_; }

 private:
  void* resolveHere(Handle h) const {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.ptr : nullptr;
  }
  static InstanceTable* tableOf(Handle h) {
    if (h.world >= worlds_.size()) return nullptr;
    const Entry& e = worlds_[h.world];
    return e.generation == h.worldGeneration ? e.table : nullptr;
  }
  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  struct Entry {
    InstanceTable* table = nullptr;
    World* world = nullptr;
    uint16_t generation = 1;
  };
  // The live worlds (a handful: the game's, a test's, a bot's rehearsal); entry 0 is never one.
  static std::vector<Entry> worlds_;
  static inline std::vector<uint16_t> freeWorlds_;
  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  uint16_t world_ = 0;
  uint16_t worldGeneration_ = 0;
};
inline std::vector<InstanceTable::Entry> InstanceTable::worlds_{InstanceTable::Entry{}};

// While a template is copied (World::copyTree), handles into the source tree are rewritten to the
// copy: the components' copies take their Refs through Ref's copy constructor, which asks the
// open scope. Outside a copy no scope is open and a copy is plain data; moves always are.
class RefRemapScope;
inline thread_local RefRemapScope* tOpenRemapScope = nullptr;

class RefRemapScope {
 public:
  RefRemapScope();
  ~RefRemapScope();
  RefRemapScope(const RefRemapScope&) = delete;
  RefRemapScope& operator=(const RefRemapScope&) = delete;
  void add(Handle from, Handle to) { map_[from] = to; }
  static void apply(Handle& h);

 private:
  struct HandleHash {
    size_t operator()(const Handle& h) const {
      return std::hash<uint64_t>{}((uint64_t(h.index) << 32 | h.generation) ^ (uint64_t(h.world) << 20));
    }
  };
  std::unordered_map<Handle, Handle, HandleHash> map_;
  RefRemapScope* previous_;
};

Handle handleOf(const SceneObject* o);
Handle handleOf(const Component* c);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* p) : h_(p ? handleOf(p) : Handle{}) {}
  Ref(const T& p) : h_(handleOf(&p)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : h_(o.handle()) {
    if (tOpenRemapScope) RefRemapScope::apply(h_);
  }
  Ref(const Ref& o) : h_(o.h_) {
    if (tOpenRemapScope) RefRemapScope::apply(h_);
  }
  Ref& operator=(const Ref& o) {
    h_ = o.h_;
    if (tOpenRemapScope) RefRemapScope::apply(h_);
    return *this;
  }
  // A move is never part of a template copy: lists of handles reorder at the cost of plain data.
  Ref(Ref&& o) noexcept = default;
  Ref& operator=(Ref&& o) noexcept = default;

  T* get() const {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<SceneObject, T>,
                  "Ref<T> holds scene objects or components");
    void* p = InstanceTable::resolve(h_);
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) return static_cast<SceneObject*>(p);
    else return static_cast<T*>(static_cast<Component*>(p));  // the slot was taken from a T
  }
  // The instance as a Component, for code that knows T only by name (a header of a folder that
  // must not include T's): its object, enabled flag and hooks are all reachable from there.
  Component* component() const {
    static_assert(!std::is_same_v<SceneObject, T>, "an object handle holds no component");
    return static_cast<Component*>(InstanceTable::resolve(h_));
  }
  // The world the instance lives in; null once that world has gone.
  World* world() const { return InstanceTable::worldOf(h_); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  Handle handle() const { return h_; }
  void reset() { h_ = {}; }
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  Handle h_{};
};

}  // namespace spire
