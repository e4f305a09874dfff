#include "hazards/enemy_base.h"

#include <cmath>

#include "hazards/creature_roster.h"
#include "hazards/walking_rule.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

void enemyBase::onEnable() {
  world().getOrAddSystem<creatureRoster>().add(*this);
  physics_ = &world().getOrAddSystem<PhysicsWorld2D>();
  body_ = Ref<Rigidbody2D>(object().getComponent<Rigidbody2D>());
}

void enemyBase::onDisable() {
  sensed_.clear();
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

bool enemyBase::isColliding(int i) const { return collidingAt(i, transform().position()); }

bool enemyBase::collidingAt(int i, Vec3 position) const {
  if (i < 0 || i > static_cast<int>(floorCollision.size())) return false;
  const Vec2 point = i == 0 ? wallCollision : floorCollision[static_cast<size_t>(i - 1)];
  const Vec3 s = transform().lossyScale();
  const Vec3 at = position + Vec3{point.x * s.x, point.y * s.y, 0};
  // Its own colliders and trigger areas (coins, other creatures' kick areas) are not ground.
  QueryFilter f;
  f.layers = collisionMask;
  f.triggers = QueryFilter::Triggers::Ignore;
  f.ignore = &object();
  PhysicsWorld2D* physics = physics_ ? physics_ : &world().getOrAddSystem<PhysicsWorld2D>();
  return physics->overlapCircle(Vec2{at.x, at.y}, collisionRadius, f) != nullptr;
}

float enemyBase::worldFacing() const { return transform().lossyScale().x < 0 ? -1.0f : 1.0f; }

Rigidbody2D* enemyBase::kinematicBody() const {
  Rigidbody2D* body = body_.get();
  return body && body->isKinematic() && body->simulated() ? body : nullptr;
}

float enemyBase::walkStep(float dt, bool worldAxes, bool& grounded) {
  const float s = walkingRule::speedAfter(speed, timeSinceFlip);
  const float step = s * dt * worldFacing();
  const Vec3 from = transform().position();
  const Vec3 to = from + (worldAxes ? Vec3{step, 0, 0} : transform().right() * step);
  bool wallAhead = false, floorAhead = false;
  if (floorCollision.size() >= 2) {
    // Floor under where it stands; wall and floor ahead of where the move ends.
    const Vec3 k = transform().lossyScale();
    auto at = [&](Vec3 base, Vec2 p) { return Vec2{base.x + p.x * k.x, base.y + p.y * k.y}; };
    const Vec2 centers[3] = {at(from, floorCollision[0]), at(to, wallCollision), at(to, floorCollision[1])};
    bool hit[3] = {};
    QueryFilter f;
    f.layers = collisionMask;
    f.triggers = QueryFilter::Triggers::Ignore;
    f.ignore = &object();
    PhysicsWorld2D* physics = physics_ ? physics_ : &world().getOrAddSystem<PhysicsWorld2D>();
    physics->overlapCircles(centers, collisionRadius, f, hit, sensed_);
    grounded = hit[0];
    wallAhead = hit[1];
    floorAhead = hit[2];
  } else {
    grounded = isColliding(1);
    if (grounded) {
      wallAhead = collidingAt(0, to);
      floorAhead = collidingAt(2, to);
    }
  }
  if (!grounded) return 0;
  if (Rigidbody2D* body = kinematicBody()) body->moveTo({to.x, to.y});
  else transform().setPosition(to);
  if (walkingRule::mustTurn(wallAhead, floorAhead)) Flip();
  return s;
}

}  // namespace spire
