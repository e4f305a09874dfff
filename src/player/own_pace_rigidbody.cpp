/*
 * Rescales a body's mass and velocities when its time scale changes, and applies gravity and
 * movement itself in each physics step.
 */
#include "player/own_pace_rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody3d.h"

namespace spire {

void ownPaceRigidbody::start() {
  if (!rigidbody) rigidbody = Ref<Rigidbody3D>(object().getComponent<Rigidbody3D>());
}

void ownPaceRigidbody::setTimeScale(float v) {
  timeScale_ = v;
  Rigidbody3D* body = rigidbody.get();
  if (!body) body = object().getComponent<Rigidbody3D>();
  if (!body) return;
  if (!first) {
    // The old factor is undone before the new one goes on. From 0.5 to 0.25, mass 2 and velocity 4
    // return to 1 and 8, then become 4 and 2, so momentum stays 8.
    body->mass *= applied_;
    body->velocity = body->velocity / applied_;
    body->angularVelocity = body->angularVelocity / applied_;
  }
  first = false;
  const float a = std::abs(v);
  // Never 0, so the next call can divide by it.
  applied_ = std::isfinite(a) ? std::max(a, minScale) : 1.0f;
  body->mass /= applied_;
  body->velocity = body->velocity * applied_;
  body->angularVelocity = body->angularVelocity * applied_;
}

void ownPaceRigidbody::fixedUpdate(float dt) {
  Rigidbody3D* body = rigidbody.get();
  if (!body) return;
  body->velocity = body->velocity + physics3D::gravity(world()) * (dt * timeScale_);
  const float unscaled = world().time().fixedUnscaledDeltaTime;
  body->movePosition(transform().position() + body->velocity * unscaled);
}

}  // namespace spire
