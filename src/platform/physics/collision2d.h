#pragma once
// Value types that physics hands to game code: materials, bounds and contact reports.
#include <memory>
#include <vector>

#include "platform/math/vec.h"

namespace spire {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// Shared between colliders by shared_ptr; read when a collider (re)builds its shapes.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

struct Bounds2D {
  Vec2 center, extents;
  Vec2 min() const { return center - extents; }
  Vec2 max() const { return center + extents; }
  Vec2 size() const { return extents * 2.0f; }
  bool contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
           p.y >= center.y - extents.y && p.y <= center.y + extents.y;
  }
};

struct ContactPoint2D {
  Vec2 point;             // world space
  Vec2 normal;            // unit, from the other collider toward the receiver
  float separation = 0;   // negative when overlapping
};

// One contact as seen by one receiver. The pointers are valid during the message only.
struct Collision2D {
  Collider2D* collider = nullptr;          // the other side's collider
  Collider2D* otherCollider = nullptr;     // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;        // the other side's body, if it has one
  Rigidbody2D* otherRigidbody = nullptr;   // the receiver's body, if it has one
  std::vector<ContactPoint2D> contacts;

  SceneObject& object() const;     // the other side's object
  Transform& transform() const;
  int contactCount() const { return int(contacts.size()); }
  const ContactPoint2D& getContact(int i) const { return contacts.at(size_t(i)); }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;            // surface normal, against the ray
  float distance = 0;
  float fraction = 0;     // of the cast distance
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace spire
