/*
 * Free functions that forward 2D overlap and ray queries to the world's PhysicsWorld2D, holding no
 * state of their own. Each call finds the physics system through physicsOf; the forms differ in
 * how they take the filter (a layer mask or a full QueryFilter) and how they hand back results
 * (one collider, a new vector, the caller's span or a visitor).
 */
#include "platform/physics/queries.h"

#include "platform/core/world.h"

namespace spire::physics2D {

namespace {
// Adds the physics system if the world has none yet, so even a read such as gravity can create it
// and callers need no null check.
PhysicsWorld2D& physicsOf(World& w) { return w.getOrAddSystem<PhysicsWorld2D>(); }
// Lets the mask forms that return one collider share the filtered path. Only the layers are set;
// the other fields keep the QueryFilter defaults.
QueryFilter masked(LayerMask mask) {
  QueryFilter f;
  f.layers = mask;
  return f;
}
}  // namespace

// Builds a new vector on each call. Code that asks often can use the span or visitor form instead.
std::vector<Collider2D*> overlapPointAll(World& w, Vec2 p, LayerMask mask) {
  std::vector<Collider2D*> out;
  physicsOf(w).overlapPoint(p, mask, out);
  return out;
}
Collider2D* overlapPoint(World& w, Vec2 p, LayerMask mask) { return physicsOf(w).overlapPoint(p, masked(mask)); }

std::vector<Collider2D*> overlapCircleAll(World& w, Vec2 c, float r, LayerMask mask) {
  std::vector<Collider2D*> out;
  physicsOf(w).overlapCircle(c, r, mask, out);
  return out;
}
Collider2D* overlapCircle(World& w, Vec2 c, float r, LayerMask mask) {
  return physicsOf(w).overlapCircle(c, r, masked(mask));
}

std::vector<Collider2D*> overlapBoxAll(World& w, Vec2 c, Vec2 size, float angle, LayerMask mask) {
  std::vector<Collider2D*> out;
  physicsOf(w).overlapBox(c, size, angle, mask, out);
  return out;
}
Collider2D* overlapBox(World& w, Vec2 c, Vec2 size, float angle, LayerMask mask) {
  return physicsOf(w).overlapBox(c, size, angle, masked(mask));
}

RaycastHit2D raycast(World& w, Vec2 origin, Vec2 dir, float distance, LayerMask mask) {
  return physicsOf(w).raycast(origin, dir, distance, mask);
}

Collider2D* overlapPoint(World& w, Vec2 p, const QueryFilter& f) { return physicsOf(w).overlapPoint(p, f); }
// Clamp the returned count to out.size() before reading the span: 6 matches with room for 4 can
// return 6.
size_t overlapPointAll(World& w, Vec2 p, const QueryFilter& f, std::span<Collider2D*> out) {
  return physicsOf(w).overlapPoint(p, f, out);
}
void overlapPointEach(World& w, Vec2 p, const QueryFilter& f, Visitor visit) { physicsOf(w).overlapPoint(p, f, visit); }

Collider2D* overlapCircle(World& w, Vec2 c, float r, const QueryFilter& f) { return physicsOf(w).overlapCircle(c, r, f); }
size_t overlapCircleAll(World& w, Vec2 c, float r, const QueryFilter& f, std::span<Collider2D*> out) {
  return physicsOf(w).overlapCircle(c, r, f, out);
}
void overlapCircleEach(World& w, Vec2 c, float r, const QueryFilter& f, Visitor visit) {
  physicsOf(w).overlapCircle(c, r, f, visit);
}

Collider2D* overlapBox(World& w, Vec2 c, Vec2 size, float angle, const QueryFilter& f) {
  return physicsOf(w).overlapBox(c, size, angle, f);
}
size_t overlapBoxAll(World& w, Vec2 c, Vec2 size, float angle, const QueryFilter& f, std::span<Collider2D*> out) {
  return physicsOf(w).overlapBox(c, size, angle, f, out);
}
void overlapBoxEach(World& w, Vec2 c, Vec2 size, float angle, const QueryFilter& f, Visitor visit) {
  physicsOf(w).overlapBox(c, size, angle, f, visit);
}

RaycastHit2D raycast(World& w, Vec2 origin, Vec2 dir, float distance, const QueryFilter& f) {
  return physicsOf(w).raycast(origin, dir, distance, f);
}

LayerMask defaultQueryLayers(World& w) { return physicsOf(w).defaultQueryLayers(); }
Vec2 gravity(World& w) { return physicsOf(w).gravity(); }

}  // namespace spire::physics2D
