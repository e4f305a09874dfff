#pragma once
// Typed events: listeners are added, removed and invoked in the order they were added. A
// listener keyed by an owner pointer can be removed by that key and is never added twice.
#include <functional>
#include <vector>

namespace spire {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for remove(id).
  int add(Listener fn) { return addKeyed(nullptr, std::move(fn)); }
  // With a key: a second add with the same key does nothing.
  int add(const void* key, Listener fn) {
    if (key && contains(key)) return -1;
    return addKeyed(key, std::move(fn));
  }
  void remove(int id) { erase([id](const Entry& e) { return e.id == id; }); }
  void remove(const void* key) { erase([key](const Entry& e) { return e.key == key; }); }
  bool contains(const void* key) const {
    for (const auto& e : entries_) if (e.key == key && e.alive) return true;
    return false;
  }
  void clear() { for (auto& e : entries_) e.alive = false; compact(); }
  size_t size() const { size_t n = 0; for (auto& e : entries_) n += e.alive; return n; }

  // Listeners added during an invoke are first called by the next invoke.
  void invoke(Args... args) {
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
      if (entries_[i].alive) { auto fn = entries_[i].fn; fn(args...); }
    --depth_;
    compact();
  }
  void operator()(Args... args) { invoke(args...); }

 private:
  struct Entry {
    int id;
    const void* key;
    Listener fn;
    bool alive;
  };
  int addKeyed(const void* key, Listener fn) {
    entries_.push_back({nextId_, key, std::move(fn), true});
    return nextId_++;
  }
  template <class P>
  void erase(P pred) {
    for (auto& e : entries_) if (pred(e)) e.alive = false;
    compact();
  }
  void compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }
  std::vector<Entry> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace spire
