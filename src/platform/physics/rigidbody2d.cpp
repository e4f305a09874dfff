/*
 * Wraps a Box2D body whose lifetime PhysicsWorld2D manages. Setters store the value in the
 * component and also pass it to body_ when there is one, so settings made before the body exists
 * are not lost. Getters for motion and pose prefer the live body and fall back to the stored
 * velocity or the transform. Angles are degrees in the public calls and radians inside. onEnable
 * must run before physics_ is set, which is why many calls test it.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/internal.h"
#include "platform/physics/physics_world.h"

namespace spire {

namespace {
constexpr float kDeg = 180.0f / b2_pi;
constexpr float kRad = b2_pi / 180.0f;
}  // namespace

// Velocities are read through the getters, so copying a moving body takes its live motion rather
// than the stored fields. The angular getter returns degrees, hence the conversion back to
// radians. The body pointer and other engine state stay at their defaults.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour<Rigidbody2D>(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      continuous_(o.continuous_),
      simulated_(o.simulated_),
      material_(o.material_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity() * kRad) {}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->destroyBody(*this);
}

void Rigidbody2D::onEnable() {
  physics_ = &world().getOrAddSystem<PhysicsWorld2D>();
  if (simulated_) physics_->addBody(*this);
  else if (!body_) {
    // Created out of the simulation: the body exists so colliders attach to it.
    physics_->addBody(*this);
    physics_->removeBody(*this);
  }
}

void Rigidbody2D::onDisable() {
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
  if (physics_) physics_->destroyBody(*this);
}

void Rigidbody2D::applyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // The floor keeps the mass positive, since Box2D would turn zero or less into 1 kg.
  float m = std::max(mass_, 1e-4f);
  if (md.mass > 0) {
    float k = m / md.mass;
    float aboutCenter = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = aboutCenter * k + m * b2Dot(md.center, md.center);
  } else {
    // Without fixture mass the body acts as a point at its origin, and with zero inertia torque
    // does not turn it.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(BodyType2D t) {
  if (type_ == t) return;
  type_ = t;
  if (body_) {
    // Parking is for kinematic bodies only, so a parked body returns to Box2D before its type
    // changes.
    if (parked_ && physics_) physics_->unpark(*this);
    body_->SetType(physics_detail::toBox2d(t));
    // SetType recomputes the mass from the fixtures, so the set mass has to be applied again.
    applyMass();
    if (physics_) physics_->touchBody(*this);
  }
}

void Rigidbody2D::setMass(float m) {
  mass_ = m;
  if (body_) applyMass();
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::setConstraints(int flags) {
  bool rotationBefore = freezeRotation();
  constraints_ = flags;
  // Only a change of the rotation flag reaches Box2D here; the position flags are just stored.
  // SetFixedRotation also resets the mass data, so applyMass must follow it.
  if (body_ && rotationBefore != freezeRotation()) {
    body_->SetFixedRotation(freezeRotation());
    applyMass();
  }
}

void Rigidbody2D::setFreezeRotation(bool on) {
  setConstraints(on ? constraints_ | rigidbodyConstraints2D::freezeRotation
                    : constraints_ & ~rigidbodyConstraints2D::freezeRotation);
}

void Rigidbody2D::setContinuous(bool on) {
  continuous_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::setSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  // While the object is inactive only the flag changes; onEnable reads it later.
  if (!physics_ || !isActiveAndEnabled()) return;
  if (on) physics_->addBody(*this);
  else physics_->removeBody(*this);
}

void Rigidbody2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  if (physics_)
    for (Collider2D* c : attached_) physics_->markDirty(*c);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kDeg;
}

void Rigidbody2D::setAngularVelocity(float degPerSec) {
  angularVelocity_ = degPerSec * kRad;
  if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vec2 Rigidbody2D::position() const {
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  Vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
  if (!body_) {
    Vec3 cur = transform().position();
    // The transform's z is kept, as the 2D position says nothing about depth.
    transform().setPosition(Vec3(p.x, p.y, cur.z));
    return;
  }
  body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
  if (physics_) {
    physics_->touchBody(*this);
    if (parked_) physics_->placeParked(*this);
  }
  // SetTransform does not wake a body, so without this a sleeping dynamic body could hang where it
  // was put.
  if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kDeg;
  Vec2 p;
  float a;
  physics_detail::bodyPose(transform(), p, a);
  return a * kDeg;
}

void Rigidbody2D::setRotation(float deg) {
  if (!body_) {
    transform().setRotation(Quat::euler(0, 0, deg));
    return;
  }
  body_->SetTransform(body_->GetPosition(), deg * kRad);
  if (physics_) {
    physics_->touchBody(*this);
    if (parked_) physics_->placeParked(*this);
  }
  if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
}

// Only records the target for the next step; a second call before then replaces the first.
void Rigidbody2D::moveTo(Vec2 p) {
  hasMove_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::moveRotation(float deg) {
  hasMoveRotation_ = true;
  moveRotationTarget_ = deg * kRad;
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
  // Without a body the force is dropped, not kept for later as a velocity would be.
  if (!body_) return;
  if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
  else body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
  else body_->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}

void Rigidbody2D::addRelativeForce(Vec2 f, ForceMode2D mode) {
  if (!body_) return;
  // Rotates the vector without translating it: on a body turned by 90 degrees, (1, 0) becomes (0,
  // 1).
  b2Vec2 w = body_->GetWorldVector(b2Vec2(f.x, f.y));
  addForce({w.x, w.y}, mode);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
  else body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::sleep() {
  if (body_) body_->SetAwake(false);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// Returns a copy, so a caller may attach or detach colliders while looping over it.
std::vector<Collider2D*> Rigidbody2D::attachedColliders() const { return attached_; }

}  // namespace spire
