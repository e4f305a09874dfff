#pragma once
// Staged routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine fadeOut() { for (...) { ...; co_await nextFrame(); } co_await waitSeconds(1); }
//   startRoutine(fadeOut());
//
// A started routine runs at once up to its first wait. It stops when it returns, when its
// component's stopAllRoutines() is called, or when the component's object is deactivated or
// destroyed.
#include <coroutine>
#include <functional>
#include <memory>

namespace spire {

class Component;
class World;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  Handle release() { Handle h = h_; h_ = {}; return h; }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_{};
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Until, FixedStep, Other };
  RoutineWait() = default;
  explicit RoutineWait(Kind k, double s = 0, std::function<bool()> p = {}, std::weak_ptr<RoutineState> o = {})
      : kind(k), seconds(s), predicate(std::move(p)), other(std::move(o)) {}
  Kind kind = Kind::None;
  double seconds = 0;      // the duration asked for; the deadline is fixed when it suspends
  std::function<bool()> predicate;
  std::weak_ptr<RoutineState> other;
};

struct RoutineState {
  Routine::Handle coro{};
  Component* owner = nullptr;
  World* world = nullptr;
  RoutineWait wait;
  double deadline = 0;
  uint64_t suspendedFrame = 0;
  uint64_t suspendedFixedStep = 0;
  bool running = false;
  bool done = false;
  bool stopped = false;
};

// A weak view of a started routine. An empty handle counts as finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const;
  bool running() const { return !done(); }
  explicit operator bool() const { return !state_.expired(); }
  std::weak_ptr<RoutineState> state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
  explicit WaitAwaiter(RoutineWait w, bool r = false) : wait(std::move(w)), ready(r) {}
  RoutineWait wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume after the next frame's updates.
inline detail::WaitAwaiter nextFrame() { return detail::WaitAwaiter(RoutineWait(RoutineWait::Kind::Frame)); }
// Resume once this much scaled game time has passed (stands still at time scale 0).
inline detail::WaitAwaiter waitSeconds(float s) {
  return detail::WaitAwaiter(RoutineWait(RoutineWait::Kind::ScaledSeconds, s));
}
// Resume once this much real time has passed, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(float s) {
  return detail::WaitAwaiter(RoutineWait(RoutineWait::Kind::RealSeconds, s));
}
// Resume in the first frame in which the predicate holds (checked once per frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> p) {
  return detail::WaitAwaiter(RoutineWait(RoutineWait::Kind::Until, 0, std::move(p)));
}
// Resume after the next physics step.
inline detail::WaitAwaiter nextFixedStep() { return detail::WaitAwaiter(RoutineWait(RoutineWait::Kind::FixedStep)); }
// Resume when another routine has finished; a routine never started counts as finished.
inline detail::WaitAwaiter waitFor(const RoutineHandle& other) {
  return detail::WaitAwaiter(RoutineWait(RoutineWait::Kind::Other, 0, {}, other.state()), other.done());
}
inline detail::WaitAwaiter operator co_await(const RoutineHandle& other) { return waitFor(other); }

}  // namespace spire
