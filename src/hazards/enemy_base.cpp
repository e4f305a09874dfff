#include "hazards/enemy_base.h"

#include <cmath>

#include "hazards/creature_roster.h"
#include "hazards/walking_rule.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/queries.h"

namespace spire {

void enemyBase::onEnable() { world().getOrAddSystem<creatureRoster>().add(*this); }

void enemyBase::onDisable() {
  if (auto* r = world().system<creatureRoster>()) r->remove(*this);
}

void enemyBase::update(float dt) { timeSinceFlip += dt; }

void enemyBase::kill() { world().destroy(object()); }

void enemyBase::Flip() { Flip(!facingRight); }

void enemyBase::Flip(bool on) {
  facingRight = on;
  Vec3 s = transform().localScale();
  s.x = on ? std::abs(s.x) : -std::abs(s.x);
  transform().setLocalScale(s);
  timeSinceFlip = 0;
}

Vec3 enemyBase::localPos(Vec3 input) const {
  const Vec3 s = transform().lossyScale();
  return transform().position() + Vec3{input.x * s.x, input.y * s.y, input.z * s.z};
}

bool enemyBase::isColliding(int i) const {
  if (i < 0 || i > static_cast<int>(floorCollision.size())) return false;
  const Vec2 point = i == 0 ? wallCollision : floorCollision[static_cast<size_t>(i - 1)];
  const Vec3 at = localPos({point.x, point.y, 0});
  // Its own colliders and trigger areas (coins, other creatures' kick areas) are not ground.
  QueryFilter f;
  f.layers = collisionMask;
  f.triggers = QueryFilter::Triggers::Ignore;
  f.ignore = &object();
  return physics2D::overlapCircle(world(), {at.x, at.y}, collisionRadius, f) != nullptr;
}

float enemyBase::worldFacing() const { return transform().lossyScale().x < 0 ? -1.0f : 1.0f; }

float enemyBase::walkStep(float dt, bool worldAxes) {
  const float s = walkingRule::speedAfter(speed, timeSinceFlip);
  const float step = s * dt * worldFacing();
  if (worldAxes) transform().translate({step, 0, 0});
  else transform().translate(transform().right() * step);
  if (walkingRule::mustTurn(isColliding(0), isColliding(2))) Flip();
  return s;
}

}  // namespace spire
