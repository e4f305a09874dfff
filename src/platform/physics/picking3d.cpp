/*
 * Casts a ray by testing it against the triangles of the enabled mesh colliders that pass the
 * layer mask, keeping the nearest hit. raycast moves each mesh to world space first and gives
 * rayTriangle a unit direction, so the t that comes back is a world distance and compares directly
 * with maxDistance.
 */
#include "platform/physics/picking3d.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire::physics3D {

bool rayTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float& t) {
  Vec3 e1 = b - a, e2 = c - a;
  Vec3 p = Vec3::cross(d, e2);
  float det = Vec3::dot(e1, p);
  // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
  // area. Taking the absolute value lets both windings through.
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  Vec3 s = o - a;
  float u = Vec3::dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  Vec3 q = Vec3::cross(s, e1);
  float v = Vec3::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  t = Vec3::dot(e2, q) * inv;
  return t >= 0;
}

bool raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit3D& hit, float maxDistance, LayerMask mask) {
  hit = RaycastHit3D{};
  Vec3 dir = direction.normalized();
  if (dir == Vec3{}) return false;
  float best = maxDistance;
  for (MeshCollider3D* mc : world.findObjectsOfType<MeshCollider3D>()) {
    if (!mc->enabled() || !mask.contains(mc->object().layer())) continue;
    const Transform& t = mc->transform();
    // Work in world space so distances and normals need no unscaling.
    std::vector<Vec3> w;
    w.reserve(mc->vertices.size());
    for (const Vec3& v : mc->vertices) w.push_back(t.transformPoint(v));
    for (size_t i = 0; i + 2 < mc->triangles.size(); i += 3) {
      uint32_t ia = mc->triangles[i], ib = mc->triangles[i + 1], ic = mc->triangles[i + 2];
      if (ia >= w.size() || ib >= w.size() || ic >= w.size()) continue;
      float d;
      if (!rayTriangle(origin, dir, w[ia], w[ib], w[ic], d) || d > best) continue;
      // Ties are skipped only once something is hit, so with maxDistance 5 a first triangle at
      // exactly 5 still counts.
      if (hit.collider && d == best) continue;
      best = d;
      hit.collider = mc;
      hit.distance = d;
      hit.point = origin + dir * d;
      hit.triangleIndex = int(i / 3);
      Vec3 n = Vec3::cross(w[ib] - w[ia], w[ic] - w[ia]).normalized();
      hit.normal = Vec3::dot(n, dir) > 0 ? -n : n;
    }
  }
  return hit.collider != nullptr;
}

}  // namespace spire::physics3D
