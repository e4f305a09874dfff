#include "platform/physics/rigidbody3d.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"

namespace spire {

namespace {
// Holds the world's 3D gravity; it has no work in the frame.
struct Physics3DSettings : WorldSystem {
  Vec3 gravity{0, -9.81f, 0};
};
}  // namespace

void Rigidbody3D::movePosition(Vec3 p) { transform().setPosition(p); }

Vec3 physics3D::gravity(World& world) { return world.getOrAddSystem<Physics3DSettings>().gravity; }

void physics3D::setGravity(World& world, Vec3 g) { world.getOrAddSystem<Physics3DSettings>().gravity = g; }

}  // namespace spire
