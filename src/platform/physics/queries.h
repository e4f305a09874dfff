#pragma once
// Physics queries. Results come in a stable order: the order the colliders entered the world.
// Whether trigger colliders are seen is the world's queriesHitTriggers setting (default yes).
// Colliders of inactive objects, disabled colliders and bodies that are not simulated are never
// seen.
#include <limits>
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
LayerMask defaultQueryLayers(World& w);
Vec2 gravity(World& w);

}  // namespace spire::physics2D
