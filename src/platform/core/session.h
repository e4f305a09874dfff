#pragma once
// Per-world game state that outlives scenes: each subsystem keeps its part of a world's session
// as a SessionPart (a world system, so it lives and dies with its world), and a test's world or
// a bot's rehearsal world has parts of its own that the game's world never sees. Code that has
// a world reads its part with Part::of(world()); the statics a subsystem exposes by name are
// SessionStatic forwards to the live part: the part of the world that last ran a frame or made
// the part, or, before any world has one, a standing part of its own. A world's new part starts
// as a copy of the live one, unless the part says it starts empty (kCopiesLive = false: roles,
// listeners and render resources belong to the world that made them).
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/core/world_system.h"

namespace spire {

template <class Part>
class SessionPart : public WorldSystem {
 public:
  // By address: by now the Part around this base is gone, and a cast to it would name an object
  // that no longer exists (UBSan's vptr check says so).
  ~SessionPart() override {
    const void* me = this;
    std::erase_if(order_, [me](Part* p) { return static_cast<const void*>(p) == me; });
  }
  static Part& of(World& world) { return world.getOrAddSystem<Part>(); }
  // The part of the world that most recently ran a frame or made its part; with none alive, the
  // standing part.
  static Part& live() { return order_.empty() ? standing() : *order_.back(); }
  // A new part starts as a copy of the live one: a rehearsal world begins where the game stands,
  // and values set before any world had a part are not lost. A part that declares
  // `static constexpr bool kCopiesLive = false` starts as constructed instead.
  static constexpr bool kCopiesLive = true;
  void attached(World&) override {
    Part& self = static_cast<Part&>(*this);
    if constexpr (Part::kCopiesLive)
      if (const Part& from = live(); &from != &self) self = from;
    makeLive();
  }
  void beginFrame(World&) override { makeLive(); }

 protected:
  SessionPart() = default;
  SessionPart(const SessionPart&) = default;
  SessionPart& operator=(const SessionPart&) = default;

 private:
  void makeLive() {
    Part* me = static_cast<Part*>(this);
    if (!order_.empty() && order_.back() == me) return;
    std::erase(order_, me);
    order_.push_back(me);
  }
  static Part& standing() {
    static Part part;
    return part;
  }
  static inline std::vector<Part*> order_;  // live parts, the latest to act last
};

// A static data member that forwards to one field of the live session part: reads, writes and
// compound assignments act on SessionPart<Part>::live().*Member.
template <class Part, class T, T Part::*Member>
class SessionStatic {
 public:
  T& get() const { return Part::live().*Member; }
  operator T&() const { return get(); }
  const SessionStatic& operator=(const T& v) const {
    get() = v;
    return *this;
  }
  const SessionStatic& operator=(const SessionStatic& o) const {
    get() = o.get();
    return *this;
  }
  template <class U>
    requires std::is_assignable_v<T&, U&&>
  const SessionStatic& operator=(U&& v) const {
    get() = std::forward<U>(v);
    return *this;
  }
  // Class values read through as they would as a plain static: x->field, *x, if (x), x.reset().
  auto operator->() const {
    if constexpr (requires(T& t) { t.operator->(); }) return get().operator->();
    else return &get();
  }
  decltype(auto) operator*() const
    requires requires(T& t) { *t; }
  {
    return *get();
  }
  explicit operator bool() const
    requires(std::is_class_v<T> && std::is_constructible_v<bool, T&>)
  {
    return static_cast<bool>(get());
  }
  void reset() const
    requires requires(T& t) { t.reset(); }
  {
    get().reset();
  }
  template <class U>
    requires requires(const T& t, const U& u) { t == u; }
  bool operator==(const U& u) const {
    return get() == u;
  }
  // Containers read through too: x[i], x.size(), x.empty(), for (auto& e : x).
  template <class I>
    requires requires(T& t, I&& i) { t[std::forward<I>(i)]; }
  decltype(auto) operator[](I&& i) const {
    return get()[std::forward<I>(i)];
  }
  auto size() const
    requires requires(T& t) { t.size(); }
  {
    return get().size();
  }
  bool empty() const
    requires requires(T& t) { t.empty(); }
  {
    return get().empty();
  }
  auto begin() const
    requires requires(T& t) { t.begin(); }
  {
    return get().begin();
  }
  auto end() const
    requires requires(T& t) { t.end(); }
  {
    return get().end();
  }
  template <class U>
  const SessionStatic& operator+=(const U& v) const {
    get() += v;
    return *this;
  }
  template <class U>
  const SessionStatic& operator-=(const U& v) const {
    get() -= v;
    return *this;
  }
};

// A static event that forwards to one event of the live session part: listeners added through it
// join the live world's event and go with that world.
template <class Part, class E, E Part::*Member>
class SessionEvent {
 public:
  E& get() const { return Part::live().*Member; }
  operator E&() const { return get(); }
  template <class... A>
  decltype(auto) add(A&&... a) const { return get().add(std::forward<A>(a)...); }
  template <class K>
  void remove(K key) const { get().remove(key); }
  template <class K>
  bool contains(K key) const { return get().contains(key); }
  template <class... A>
  void invoke(A&&... a) const { get().invoke(std::forward<A>(a)...); }
  template <class... A>
  void operator()(A&&... a) const { get().invoke(std::forward<A>(a)...); }
  size_t size() const { return get().size(); }
  void clear() const { get().clear(); }
};

}  // namespace spire
