#pragma once
// The enabled components of one kind, kept from the world's enable and disable notices (by a world
// system, world_system.h, or by the world itself: World::enabled<T>()), so that a frame walks its
// list and not the whole scene with a cast per component. Entries are handles, read again when
// walked: a component freed without a notice simply drops out. Order: the order the components
// were enabled.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

template <class T>
class EnabledList {
 public:
  void add(Component& c) {
    if (dynamic_cast<T*>(&c)) handles_.push_back(c.handle());
  }
  void remove(Component& c) {
    if (!dynamic_cast<T*>(&c)) return;
    // Most often the latest ones go first (a copy destroyed soon after it was made).
    for (size_t i = handles_.size(); i-- > 0;)
      if (handles_[i] == c.handle()) {
        handles_.erase(handles_.begin() + std::ptrdiff_t(i));
        return;
      }
  }
  // The live, active and enabled entries in order; stale ones are dropped on the way.
  template <class F>
  void each(F&& f) {
    size_t w = 0;
    for (size_t r = 0; r < handles_.size(); ++r) {
      auto* c = static_cast<Component*>(InstanceTable::resolve(handles_[r]));
      if (!c) continue;
      handles_[w++] = handles_[r];
      if (c->isActiveAndEnabled()) f(*static_cast<T*>(c));
    }
    handles_.resize(w);
  }
  // The live, active and enabled entries as pointers, for a caller that sorts or keeps them
  // within the frame.
  std::vector<T*> list() {
    std::vector<T*> out;
    out.reserve(handles_.size());
    each([&](T& t) { out.push_back(&t); });
    return out;
  }
  size_t size() const { return handles_.size(); }

 private:
  std::vector<Handle> handles_;
};

// The world's registry entry for one type (World::enabled<T>). Kept apart from EnabledList so that
// a system may hold an EnabledList of a type its header only declares.
class EnabledListBase {
 public:
  virtual ~EnabledListBase() = default;
  virtual void add(Component& c) = 0;
  virtual void remove(Component& c) = 0;
};

template <class T>
class RegisteredList final : public EnabledListBase {
 public:
  void add(Component& c) override { list.add(c); }
  void remove(Component& c) override { list.remove(c); }
  EnabledList<T> list;
};

}  // namespace spire
