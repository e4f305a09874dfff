#pragma once
// A manager's static `self` and the two ways a manager registers itself in it. The role is kept
// per world (selfSlot, a session part), so a second world (a test's, a bot's rehearsal) has managers
// of its own; the static reads the live world's slot (session.h).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/session.h"

namespace spire {

// One world's holder of T's `self` role. A new world's slot starts empty: its managers are its
// own, and claimFirst there must not find another world's.
template <class T>
class selfSlot : public SessionPart<selfSlot<T>> {
 public:
  static constexpr bool kCopiesLive = false;
  Ref<T> self;
};

// The static `self` of a manager: reads and writes the live world's slot, and reads as a Ref.
template <class T>
class SelfRef {
 public:
  Ref<T>& ref() const { return selfSlot<T>::live().self; }
  operator Ref<T>() const { return ref(); }
  T* get() const { return ref().get(); }
  T* operator->() const { return ref().get(); }
  explicit operator bool() const { return ref().alive(); }
  bool alive() const { return ref().alive(); }
  Handle handle() const { return ref().handle(); }
  void reset() const { ref().reset(); }
  const SelfRef& operator=(const Ref<T>& r) const {
    ref() = r;
    return *this;
  }
  const SelfRef& operator=(const SelfRef& o) const {
    ref() = o.ref();
    return *this;
  }
  bool operator==(const T* p) const { return get() == p; }
  // The holder in one given world, whichever world is live (null when it has none); reading
  // never adds a slot to the world.
  T* in(World& world) const {
    const selfSlot<T>* slot = world.system<selfSlot<T>>();
    return slot ? slot->self.get() : nullptr;
  }
};

// The first live instance keeps the role; later ones leave it alone until the first is destroyed.
template <class T>
void claimFirst(Ref<T>& self, T* instance) {
  if (!self.alive()) self = Ref<T>(instance);
}

// The latest instance takes the role.
template <class T>
void claimLatest(Ref<T>& self, T* instance) {
  self = Ref<T>(instance);
}

// The same for a `self` kept per world: the instance claims it in its own world's slot.
template <class T>
void claimFirst(const SelfRef<T>&, T* instance) {
  if (instance) claimFirst(selfSlot<T>::of(instance->world()).self, instance);
}
template <class T>
void claimLatest(const SelfRef<T>&, T* instance) {
  if (instance) claimLatest(selfSlot<T>::of(instance->world()).self, instance);
}

}  // namespace spire
