/*
 * Manages the lifetime of coroutine frames and records what a suspended one waits for. A Routine
 * owns its frame and destroys it, unless release has handed it on. On co_await, await_suspend
 * moves the wait into the shared RoutineState, which RoutineHandle observes weakly.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the frame loop goes on.
  try {
    // Rethrows the exception being handled so the clauses below can sort it by type.
    throw;
  } catch (const std::exception& e) {
    debugLog::error(std::string("routine failed: ") + e.what());
  } catch (...) {
    debugLog::error("routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Emptying the source keeps its destructor from destroying the same frame again.
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool RoutineHandle::done() const {
  auto s = state_.lock();
  return !s || s->done || s->stopped;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* st = h.promise().state;
  if (!st) return;
  st->wait = std::move(wait);
  const Time& t = st->world->time();
  st->suspendedFrame = t.frameCount;
  st->suspendedFixedStep = t.fixedStepCount;
  // The clock is read at suspension: waiting 1.5 s at time 10 sets the deadline to 11.5.
  if (st->wait.kind == RoutineWait::Kind::ScaledSeconds) st->deadline = t.time + st->wait.seconds;
  else if (st->wait.kind == RoutineWait::Kind::RealSeconds) st->deadline = t.realtimeSinceStartup + st->wait.seconds;
}
}  // namespace detail

}  // namespace spire
