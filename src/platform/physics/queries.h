#pragma once
// Physics queries. Results come in a stable order: the order the colliders entered the world.
// Whether trigger colliders are seen is the world's queriesHitTriggers setting (default yes)
// unless a QueryFilter says otherwise. The single-result forms stop at the first hit in that
// order; the filtered forms write into the caller's span or call a visitor and never allocate.
// Colliders of inactive objects, disabled colliders and bodies that are not simulated are never
// seen.
#include <limits>
#include <span>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {
class World;
}

namespace spire::physics2D {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

Collider2D* overlapPoint(World& w, Vec2 point, LayerMask mask = LayerMask::all());
std::vector<Collider2D*> overlapPointAll(World& w, Vec2 point, LayerMask mask = LayerMask::all());
Collider2D* overlapCircle(World& w, Vec2 center, float radius, LayerMask mask = LayerMask::all());
std::vector<Collider2D*> overlapCircleAll(World& w, Vec2 center, float radius,
                                          LayerMask mask = LayerMask::all());
Collider2D* overlapBox(World& w, Vec2 center, Vec2 size, float angleDeg,
                       LayerMask mask = LayerMask::all());
std::vector<Collider2D*> overlapBoxAll(World& w, Vec2 center, Vec2 size, float angleDeg,
                                       LayerMask mask = LayerMask::all());
// A ray starting inside a collider hits it at distance 0 with the normal against the ray.
RaycastHit2D raycast(World& w, Vec2 origin, Vec2 direction, float distance = kInfinity,
                     LayerMask mask = LayerMask::all());
// Filtered forms. The span forms return how many colliders matched, which may exceed out.size().
using Visitor = PhysicsWorld2D::Visitor;
Collider2D* overlapPoint(World& w, Vec2 point, const QueryFilter& filter);
size_t overlapPointAll(World& w, Vec2 point, const QueryFilter& filter, std::span<Collider2D*> out);
void overlapPointEach(World& w, Vec2 point, const QueryFilter& filter, Visitor visit);
Collider2D* overlapCircle(World& w, Vec2 center, float radius, const QueryFilter& filter);
size_t overlapCircleAll(World& w, Vec2 center, float radius, const QueryFilter& filter, std::span<Collider2D*> out);
void overlapCircleEach(World& w, Vec2 center, float radius, const QueryFilter& filter, Visitor visit);
Collider2D* overlapBox(World& w, Vec2 center, Vec2 size, float angleDeg, const QueryFilter& filter);
size_t overlapBoxAll(World& w, Vec2 center, Vec2 size, float angleDeg, const QueryFilter& filter,
                     std::span<Collider2D*> out);
void overlapBoxEach(World& w, Vec2 center, Vec2 size, float angleDeg, const QueryFilter& filter, Visitor visit);
RaycastHit2D raycast(World& w, Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter);

LayerMask defaultQueryLayers(World& w);
Vec2 gravity(World& w);

}  // namespace spire::physics2D
