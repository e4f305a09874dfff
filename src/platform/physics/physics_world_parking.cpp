// Parking: kinematic bodies that no dynamic body can reach move outside Box2D. Box2D gives every
// awake kinematic body an island of its own each step (with four clock reads) and re-pairs its
// proxies against the static world whenever they leave their margin, although a kinematic body
// collides with nothing but dynamic bodies. Far from those, the same motion is done here.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

namespace {

// A body is parked when no dynamic body's reach comes within this of it, and comes back when
// one comes within the smaller margin: the gap keeps a body near the line from flapping.
constexpr float kParkGap = 1.0f;
constexpr float kReturnGap = 0.5f;

b2AABB grown(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}

bool overlaps(const b2AABB& a, const b2AABB& b) { return b2TestOverlap(a, b); }

// Where the body's shapes are, from the shapes themselves (a parked body has no proxies).
bool shapeBox(const b2Body& b, b2AABB& out) {
  bool any = false;
  for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, b.GetTransform(), i);
      if (any) out.Combine(box);
      else out = box;
      any = true;
    }
  return any;
}

}  // namespace

void PhysicsWorld2D::setParkKinematics(bool on) {
  settings_.parkKinematics = on;
  if (on) return;
  for (Rigidbody2D* rb : bodies_)
    if (rb->parked_) unpark(*rb);
}

bool PhysicsWorld2D::mayPark(const Rigidbody2D& rb) const {
  const b2Body* b = rb.body_;
  // Joints tie a body to others' solving; frozen axes are handled around Box2D's step.
  return settings_.parkKinematics && b && b->GetType() == b2_kinematicBody && rb.simulated_ && !b->GetJointList() &&
         !(rb.constraints_ & rigidbodyConstraints2D::freezePosition);
}

void PhysicsWorld2D::parkAndReturn(float dt) {
  std::vector<b2AABB>& reach = dynamicBoxes_;
  reach.clear();
  for (Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    if (!b->IsEnabled() || b->GetType() != b2_dynamicBody) continue;
    b2AABB box;
    if (!shapeBox(*b, box)) {
      box.lowerBound = box.upperBound = b->GetPosition();
    }
    const b2Vec2 v = b->GetLinearVelocity();
    reach.push_back(grown(box, 2 * dt * std::max(std::fabs(v.x), std::fabs(v.y)) + 0.5f));
  }
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->parked_ && !mayPark(*rb)) continue;
    b2Body* b = rb->body_;
    b2AABB box;
    if (!shapeBox(*b, box)) box.lowerBound = box.upperBound = b->GetPosition();
    // Its own travel over two steps, as asked (a move) or as it drifts (its velocity).
    b2Vec2 v = b->GetLinearVelocity();
    if (rb->hasMove_) v = (1.0f / dt) * (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - b->GetPosition());
    box = grown(box, 2 * dt * std::max(std::fabs(v.x), std::fabs(v.y)));
    const float gap = rb->parked_ ? kReturnGap : kParkGap;
    bool near = false;
    for (const b2AABB& r : reach)
      if (overlaps(grown(r, gap), box)) {
        near = true;
        break;
      }
    if (rb->parked_ && (near || !mayPark(*rb))) unpark(*rb);
    else if (!rb->parked_ && !near) park(*rb);
  }
}

void PhysicsWorld2D::park(Rigidbody2D& rb) {
  rb.parked_ = true;
  // No contact can be lost: a kinematic body touches only dynamic bodies, none of which is near.
  rb.body_->SetEnabled(false);
  placeParked(rb);
}

void PhysicsWorld2D::unpark(Rigidbody2D& rb) {
  rb.parked_ = false;
  for (Collider2D* c : rb.attached_) dropParked(*c);
  // Box2D finds its pairs at the start of the next step, before any of them can touch.
  if (rb.simulated_ && rb.index_ != ~size_t(0)) rb.body_->SetEnabled(true);
  touchBody(rb);
}

// What Box2D's solver does to a kinematic body with no contacts: the same operations in the same
// order, so a body moves bit for bit the same parked or not.
void PhysicsWorld2D::stepParked(Rigidbody2D& rb, float dt) {
  b2Body* b = rb.body_;
  b2Vec2 c = b->GetPosition();
  float a = b->GetAngle();
  b2Vec2 v = b->GetLinearVelocity();
  float w = b->GetAngularVelocity();
  const b2Vec2 translation = dt * v;
  if (b2Dot(translation, translation) > b2_maxTranslation * b2_maxTranslation) {
    const float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
  }
  const float rotation = dt * w;
  if (rotation * rotation > b2_maxRotation * b2_maxRotation) {
    const float ratio = b2_maxRotation / std::fabs(rotation);
    w *= ratio;
  }
  c += dt * v;
  a += dt * w;
  if (c == b->GetPosition() && a == b->GetAngle()) return;
  b->SetTransform(c, a);
  b->SetLinearVelocity(v);
  b->SetAngularVelocity(w);
}

void PhysicsWorld2D::placeParked(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attached_) placeParked(*c);
}

void PhysicsWorld2D::placeParked(Collider2D& c) {
  const b2Body* b = c.hostBody();
  if (!c.body_ || !c.body_->parked_ || !b || c.useArea_ || c.fixtures_.empty()) {
    dropParked(c);
    return;
  }
  b2AABB box{};
  bool any = false;
  for (const b2Fixture* f : c.fixtures_)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB one;
      f->GetShape()->ComputeAABB(&one, b->GetTransform(), i);
      if (any) box.Combine(one);
      else box = one;
      any = true;
    }
  if (!any) {
    dropParked(c);
    return;
  }
  // Filed with room to walk in (the tree adds only 0.1): a creature walking 3 units a second is
  // re-filed every ten steps or so instead of every other one.
  constexpr float kRoom = 0.5f;
  if (c.parkedProxy_ < 0) {
    c.parkedProxy_ = parkedTree_->CreateProxy(grown(box, kRoom), &c);
  } else if (!parkedTree_->GetFatAABB(c.parkedProxy_).Contains(box)) {
    parkedTree_->DestroyProxy(c.parkedProxy_);
    c.parkedProxy_ = parkedTree_->CreateProxy(grown(box, kRoom), &c);
  }
}

void PhysicsWorld2D::dropParked(Collider2D& c) {
  if (c.parkedProxy_ < 0) return;
  parkedTree_->DestroyProxy(c.parkedProxy_);
  c.parkedProxy_ = -1;
}

}  // namespace spire
