// World placement through parents whose scale is not uniform and whose children are rotated.
#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace spire {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformMath, RotatedChildUnderStretchedParent) {
  // Parent stretched 2x along world x; child turned 90 degrees. The child's own x axis lies
  // along world y, so it is not stretched; its y axis lies along world -x and is.
  World w;
  SceneObject& parent = w.createObject("parent");
  parent.transform().setLocalScale({2, 1, 1});
  SceneObject& child = w.createObject("child", &parent);
  child.transform().setLocalEulerAngles({0, 0, 90});
  child.transform().setLocalPosition({1, 1, 0});  // at world (2, 1)
  Transform& t = child.transform();

  struct Case { Vec3 local, world; };
  for (const Case& c : {Case{{1, 0, 0}, {2, 2, 0}}, Case{{0, 1, 0}, {0, 1, 0}}, Case{{0, 0, 1}, {2, 1, 1}}}) {
    expectNear(t.transformPoint(c.local), c.world);
    expectNear(t.inverseTransformPoint(c.world), c.local);
    expectNear(t.transformVector(c.local), c.world - Vec3{2, 1, 0});
    expectNear(t.inverseTransformVector(c.world - Vec3{2, 1, 0}), c.local);
  }

  // A grandchild placed in world space lands where asked, and keeps it when re-parented.
  SceneObject& g = w.createObject("g", &child);
  g.transform().setPosition({5, -3, 0});
  expectNear(g.transform().position(), {5, -3, 0});
  expectNear(g.transform().localPosition(), {-4, -1.5f, 0});
  g.setParent(nullptr, true);
  expectNear(g.transform().position(), {5, -3, 0});
  g.setParent(&child, true);
  expectNear(g.transform().position(), {5, -3, 0});
}

}  // namespace
}  // namespace spire
