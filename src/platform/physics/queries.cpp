#include "platform/physics/queries.h"

#include "platform/core/world.h"

namespace spire::physics2D {

namespace {
PhysicsWorld2D& physicsOf(World& w) { return w.getOrAddSystem<PhysicsWorld2D>(); }
Collider2D* first(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
}  // namespace

std::vector<Collider2D*> overlapPointAll(World& w, Vec2 p, LayerMask mask) {
  std::vector<Collider2D*> out;
  physicsOf(w).overlapPoint(p, mask, out);
  return out;
}
Collider2D* overlapPoint(World& w, Vec2 p, LayerMask mask) { return first(overlapPointAll(w, p, mask)); }

std::vector<Collider2D*> overlapCircleAll(World& w, Vec2 c, float r, LayerMask mask) {
  std::vector<Collider2D*> out;
  physicsOf(w).overlapCircle(c, r, mask, out);
  return out;
}
Collider2D* overlapCircle(World& w, Vec2 c, float r, LayerMask mask) {
  return first(overlapCircleAll(w, c, r, mask));
}

std::vector<Collider2D*> overlapBoxAll(World& w, Vec2 c, Vec2 size, float angle, LayerMask mask) {
  std::vector<Collider2D*> out;
  physicsOf(w).overlapBox(c, size, angle, mask, out);
  return out;
}
Collider2D* overlapBox(World& w, Vec2 c, Vec2 size, float angle, LayerMask mask) {
  return first(overlapBoxAll(w, c, size, angle, mask));
}

RaycastHit2D raycast(World& w, Vec2 origin, Vec2 dir, float distance, LayerMask mask) {
  return physicsOf(w).raycast(origin, dir, distance, mask);
}

LayerMask defaultQueryLayers(World& w) { return physicsOf(w).defaultQueryLayers(); }
Vec2 gravity(World& w) { return physicsOf(w).gravity(); }

}  // namespace spire::physics2D
