/*
 * Forwards a component's requests to the world of its object and keeps the enabled flag in step
 * with that world. Routines, scheduled calls, transform() and world() dereference object_
 * unchecked, so they need an attached component; the destructor, isActiveAndEnabled and setEnabled
 * test it first.
 */
#include "platform/core/component.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {

Handle handleOf(const Component* c) { return c->handle(); }
Handle handleOf(const SceneObject* o) { return o->handle(); }

// The world is notified only if an attached component dies without being marked destroyed. The
// handle is released after that notice, in every case.
Component::~Component() {
  if (object_ && !destroyed_) world().componentFreed(*this);
  InstanceTable::release(handle_);
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Set before the world is told, so code run from that notice already reads the new state.
  enabled_ = on;
  if (!object_ || destroyed_) return;
  if (on) world().enableComponent(*this);
  else world().disableComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(const RoutineHandle& r) { world().stopRoutine(r); }
void Component::stopAllRoutines() { world().stopAllRoutines(*this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
  world().scheduleCall(*this, name, delay, -1.0f, std::move(fn));
}
void Component::invokeRepeating(const std::string& name, float delay, float interval, std::function<void()> fn) {
  world().scheduleCall(*this, name, delay, interval, std::move(fn));
}
// A null name selects every call of this component; isInvoking uses the same convention.
void Component::cancelInvoke() { world().cancelCalls(*this, nullptr); }
void Component::cancelInvoke(const std::string& name) { world().cancelCalls(*this, &name); }
bool Component::isInvoking(const std::string& name) const { return world().hasCall(*this, &name); }
bool Component::isInvoking() const { return world().hasCall(*this, nullptr); }

}  // namespace spire
