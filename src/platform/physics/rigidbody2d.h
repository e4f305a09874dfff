#pragma once
// A 2D body. Its pose follows the transform: moving the transform moves the body before the next
// step, and every step writes the simulated pose back. Values set before the body exists (the
// object is inactive) are kept and applied when it enters the world; leaving the world keeps
// velocity and everything else, so a reactivated body carries on as it was.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/collision2d.h"

class b2Body;

namespace spire {

class Collider2D;
class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

namespace rigidbodyConstraints2D {
constexpr int none = 0;
constexpr int freezePositionX = 1;
constexpr int freezePositionY = 2;
constexpr int freezeRotation = 4;
constexpr int freezePosition = freezePositionX | freezePositionY;
constexpr int freezeAll = freezePosition | freezeRotation;
}  // namespace rigidbodyConstraints2D

class Rigidbody2D : public Behaviour<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D t);  // keeps the position
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }

  float mass() const { return mass_; }
  void setMass(float m);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  int constraints() const { return constraints_; }
  void setConstraints(int flags);
  bool freezeRotation() const { return (constraints_ & rigidbodyConstraints2D::freezeRotation) != 0; }
  void setFreezeRotation(bool on);
  // Swept collision against other moving bodies too (tunnelling through static geometry is
  // always prevented).
  bool continuous() const { return continuous_; }
  void setContinuous(bool on);
  // Off: the body and its colliders leave the simulation and the queries.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void setAngularVelocity(float degPerSec);

  // The body's own pose (what the last step produced or was set here); moves the body at once.
  Vec2 position() const;
  void setPosition(Vec2 p);
  float rotation() const;  // degrees
  void setRotation(float deg);
  // Over the next step the body travels to p (kinematic bodies give their contacts that
  // velocity); afterwards it keeps the velocity it had.
  void moveTo(Vec2 p);
  void moveRotation(float deg);

  // Force mode: over the next step the velocity changes by force x step / mass.
  // Impulse mode: the velocity changes by impulse / mass at once.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void addRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  // In Box2D units (N*m for force mode, kg*m^2/s for impulse mode).
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool isAwake() const;
  void wakeUp();
  void sleep();
  Vec2 worldCenterOfMass() const;
  // Colliders currently attached to this body, in attach order.
  std::vector<Collider2D*> attachedColliders() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  b2Body* box2dBody() const { return body_; }

  // Drawn between its last two physics steps (by how far the frame is into the next one), so a
  // body moving under 60 Hz frames at 50 Hz steps does not stall one frame in six. Only its
  // object's render offset changes: the simulation is the same with it on or off.
  bool interpolate = true;
  // Simulated outside Box2D for now: kinematic, and no dynamic body near (the same motion).
  bool parked() const { return parked_; }
  // Where the body stood before and after its last step (both equal until it has stepped).
  Vec2 interpolationFrom() const { return stepFrom_; }
  Vec2 interpolationTo() const { return stepTo_; }

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;
  friend class CompositeCollider2D;
  void applyMass();

  BodyType2D type_ = BodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = 0;
  bool continuous_ = false;
  bool simulated_ = true;
  std::shared_ptr<PhysicsMaterial2D> material_;
  // Kept while the body is out of the world, and copied into copies.
  Vec2 velocity_;
  float angularVelocity_ = 0;  // rad/s

  // Engine state (not copied).
  PhysicsWorld2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> attached_;
  uint64_t syncedVersion_ = ~0ull;
  Vec2 writtenPos_;
  Vec2 stepFrom_, stepTo_;
  bool stepped_ = false;
  float writtenAngle_ = 0;
  bool hasMove_ = false, hasMoveRotation_ = false;
  Vec2 moveTarget_;
  float moveRotationTarget_ = 0;
  Vec2 velocityBeforeMove_;
  float angularBeforeMove_ = 0;
  Vec2 frozenPos_;
  size_t index_ = ~size_t(0);  // slot in the physics world's list
  bool massDirty_ = false;
  bool parked_ = false;  // out of Box2D while no dynamic body is near (kinematic only)
};

}  // namespace spire
