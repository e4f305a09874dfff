#pragma once
// Ray picks against triangle meshes in 3D (the world map's globe and its towers). There is no 3D
// simulation: a mesh collider is a list of triangles in its object's space.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/layers.h"

namespace spire {

class World;

class MeshCollider3D : public Behaviour<MeshCollider3D> {
 public:
  // Object-space vertices and three indices per triangle (the render mesh's own lists).
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;
  void setMesh(std::vector<Vec3> v, std::vector<uint32_t> t) {
    vertices = std::move(v);
    triangles = std::move(t);
  }
  int triangleCount() const { return int(triangles.size() / 3); }
};

struct RaycastHit3D {
  MeshCollider3D* collider = nullptr;
  Vec3 point;
  Vec3 normal;           // of the hit triangle, facing the ray's origin
  float distance = 0;
  int triangleIndex = -1;  // index into triangles / 3
  explicit operator bool() const { return collider != nullptr; }
};

namespace physics3D {
// The nearest triangle of an active, enabled mesh collider on a layer in `mask` along the ray.
// Both faces of a triangle are hit. Ties keep the collider found first in hierarchy order.
bool raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit3D& hit,
             float maxDistance = std::numeric_limits<float>::infinity(),
             LayerMask mask = LayerMask::all());
// Möller-Trumbore: distance along the unit direction, or false.
bool rayTriangle(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, Vec3 c, float& t);
}  // namespace physics3D

}  // namespace spire
