/*
 * Each update ages the last hit, picks a frame from the current state and touches the renderer
 * when that frame differs from the one shown.
 */
#include "hazards/creature_animator.h"

#include <cmath>

#include "hazards/enemy_base.h"
#include "hazards/enemy_origin.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collision2d.h"
#include "platform/render/sprite_renderer.h"

namespace spire {

int creatureAnimator::pick() const {
  // At 0.18 seconds a frame, time 0.5 gives 2 and so frame 0, time 0.6 gives 3 and so frame 1. A
  // frameTime of zero or less counts as one second.
  const int clock = static_cast<int>(std::floor(world().time().time / (frameTime > 0 ? frameTime : 1))) & 1;
  if (const enemyOrigin* s = spawner.get()) return s->released ? 2 : clock;
  const enemyBase* c = creature.get();
  if (!c) return kWalkA;
  // The order is the priority: a hit hides a turn, and a turn hides walking.
  if (c->launched() || sinceHit_ < hitTime) return kHit;
  if (c->timeSinceFlip < turnTime) return kTurn;
  return c->currentSpeed > 0 ? clock : kWalkA;
}

void creatureAnimator::update(float dt) {
  sinceHit_ += dt;
  SpriteRenderer* r = renderer.get();
  const int f = pick();
  if (!r || f == shown_ || f < 0 || static_cast<size_t>(f) >= frames.size()) return;
  r->sprite = frames[static_cast<size_t>(f)];
  shown_ = f;
}

void creatureAnimator::onContactBegin(const Collision2D& contact) {
  if (contact.object().compareTag("Player")) sinceHit_ = 0;
}

}  // namespace spire
