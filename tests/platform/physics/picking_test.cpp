#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/picking3d.h"

namespace spire::test {
namespace {

// Two triangles making a unit square in the object's xy plane.
MeshCollider3D& square(World& w, const char* name, Vec3 pos, Vec3 scale) {
  SceneObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  o.transform().setLocalScale(scale);
  auto& mc = o.addComponent<MeshCollider3D>();
  mc.setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
  return mc;
}

TEST(Picking, RayReturnsTheNearestTriangleIndex) {
  World w;
  MeshCollider3D& front = square(w, "front", {0, 0, 5}, {2, 2, 1});
  MeshCollider3D& back = square(w, "back", {0, 0, 9}, {4, 4, 1});
  RaycastHit3D hit;
  // Upper-left half of the front square is triangle 1.
  ASSERT_TRUE(physics3D::raycast(w, {0.5f, 1.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &front);
  EXPECT_EQ(hit.triangleIndex, 1);
  EXPECT_NEAR(hit.distance, 5, 1e-5f);
  EXPECT_NEAR(hit.point.z, 5, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  // Lower-right of the front square, then past it onto the larger back square.
  ASSERT_TRUE(physics3D::raycast(w, {1.5f, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  ASSERT_TRUE(physics3D::raycast(w, {3, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &back);
  EXPECT_EQ(hit.triangleIndex, 0);
  EXPECT_FALSE(physics3D::raycast(w, {3, 1, 0}, {0, 0, 1}, hit, 8.0f));
  EXPECT_FALSE(physics3D::raycast(w, {0.5f, 0.5f, 0}, {0, 0, -1}, hit));

  front.object().setActive(false);
  ASSERT_TRUE(physics3D::raycast(w, {0.5f, 1.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &back);
  EXPECT_FALSE(physics3D::raycast(w, {0.5f, 1.5f, 0}, {0, 0, 1}, hit, 100, LayerMask::ofLayer(3)));
}

}  // namespace
}  // namespace spire::test
