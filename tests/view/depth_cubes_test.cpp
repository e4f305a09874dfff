// Depth prisms from a level piece's polygon outlines.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh.h"
#include "view/create_depth_cubes.h"
#include "view/depth_mesh_batch.h"

namespace spire {
namespace {

std::vector<Vec2> box(float w, float h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

TEST(DepthMesh, OuterCornersPickTheFarthestPointPerDiagonal) {
  // Six points along a 2 x 1 box: the corners, in the order of the directions.
  auto c = depthMesh::outerCorners({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}});
  EXPECT_EQ(c[0], (Vec2{2, 1}));
  EXPECT_EQ(c[1], (Vec2{2, 0}));
  EXPECT_EQ(c[2], (Vec2{0, 0}));
  EXPECT_EQ(c[3], (Vec2{0, 1}));
  // A thin horizontal line: nothing lies strictly above or below the middle, so the second
  // pass scores every point; ties keep the earlier one.
  auto l = depthMesh::outerCorners({{0, 0}, {4, 0}, {2, 0}});
  EXPECT_EQ(l[0], (Vec2{4, 0}));
  EXPECT_EQ(l[2], (Vec2{0, 0}));
  // All points on the mean: no corner scores, all are (0, 0).
  auto p = depthMesh::outerCorners({{3, 3}, {3, 3}, {3, 3}});
  EXPECT_EQ(p[0], (Vec2{0, 0}));
}

TEST(DepthMesh, PrismsAreCutFinerWhileWiderThanOneUnit) {
  struct Case {
    float width;
    size_t vertices;
  } cases[] = {{1, 36}, {3, 36 * 9}, {4, 36 * 81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto m = depthMesh::buildPrism(box(c.width, 1), 2, {}, 4);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices.size(), c.vertices);
    EXPECT_EQ(m->triangles().size(), c.vertices);
    EXPECT_NEAR(m->bounds.size().x, c.width, 1e-4);
    EXPECT_NEAR(m->bounds.size().z, 2, 1e-4);
  }
  auto tri = depthMesh::buildPrism({{0, 0}, {1, 0}, {0, 1}}, 1, {}, 3);
  EXPECT_EQ(tri->vertices.size(), 24u);
}

TEST(DepthMesh, EveryPrismFaceTurnsTheSameWay) {
  // The tables must wind all faces alike (all out or all in), or culling and light break.
  for (auto m : {depthMesh::buildPrism(box(1, 1), 1, {}, 4), depthMesh::buildPrism({{0, 0}, {1, 0}, {0, 1}}, 1, {}, 3)}) {
    Vec3 centre = m->bounds.center;
    int out = 0, in = 0;
    for (size_t t = 0; t + 2 < m->vertices.size(); t += 3) {
      Vec3 a = m->vertices[t], b = m->vertices[t + 1], c = m->vertices[t + 2];
      Vec3 n = Vec3::cross(b - a, c - a);
      (Vec3::dot(n, (a + b + c) / 3 - centre) > 0 ? out : in)++;
    }
    EXPECT_TRUE(out == 0 || in == 0) << m->name << ": " << out << " out, " << in << " in";
  }
}

// A piece with polygon colliders on chosen layers and a depth object beside them.
struct Piece : ::testing::Test {
  World world;
  SceneObject* root = nullptr;
  SceneObject* depthObj = nullptr;
  createDepthCubes* dc = nullptr;

  void SetUp() override {
    root = &world.createObject("piece");
    depthObj = &world.createObject("depth", root);
    dc = &depthObj->addComponent<createDepthCubes>();
  }
  PolygonCollider2D& collider(const char* name, std::vector<Vec2> pts, int layer = 0, Vec3 at = {}) {
    SceneObject& o = world.createObject(name, root);
    o.setLayer(layer);
    o.transform().setPosition(at);
    auto& c = o.addComponent<PolygonCollider2D>();
    c.setPoints(std::move(pts));
    return c;
  }
};

TEST_F(Piece, SixPointsOnLayer12GiveADeepBoxPrism) {
  collider("ledge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}}, 12, {2, 3, 0});
  dc->ChangeMesh();
  ASSERT_EQ(depthObj->childCount(), 1u);
  SceneObject* child = depthObj->child(0);
  EXPECT_EQ(child->name(), "ledge");
  auto* f = child->getComponent<MeshFilter>();
  ASSERT_TRUE(f && f->sharedMesh);
  EXPECT_EQ(f->sharedMesh->name, "Mesh from points: 6");
  EXPECT_EQ(f->sharedMesh->vertices.size(), 36u);
  const Bounds& b = f->sharedMesh->bounds;
  EXPECT_NEAR(b.min().z, 0.01f, 1e-5);  // the front face, nudged behind the tiles
  EXPECT_NEAR(b.max().z, 4.01f, 1e-5);  // depth[12 % 10] = 4
  EXPECT_NEAR(b.min().x, 2, 1e-5) << "the collider's own placement";
  EXPECT_NEAR(b.max().y, 4, 1e-5);
  EXPECT_EQ(dc->meshes.size(), 1u);
  EXPECT_TRUE(depthObj->getComponent<depthMeshBatch>());
  EXPECT_FALSE(child->getComponent<MeshRenderer>()->enabled()) << "the batch draws it";
}

TEST_F(Piece, TooFewPointsOrNoCollidersAreLoggedAndBuildNothing) {
  LogCapture log;
  dc->ChangeMesh();
  EXPECT_TRUE(log.contains("no colliders found"));
  collider("sliver", {{0, 0}, {1, 0}});
  dc->ChangeMesh();
  EXPECT_TRUE(log.contains("sliver"));
  EXPECT_TRUE(dc->meshes.empty());
}

TEST_F(Piece, RebuildingKeepsTheChildrenWhenTheCountsMatch) {
  auto& c = collider("a", box(1, 1));
  dc->ChangeMesh();
  SceneObject* kept = depthObj->child(0);
  auto before = kept->getComponent<MeshFilter>()->sharedMesh;
  c.setPoints(box(3, 1));
  dc->ChangeMesh();
  ASSERT_EQ(depthObj->childCount(), 1u);
  EXPECT_EQ(depthObj->child(0), kept);
  auto after = kept->getComponent<MeshFilter>()->sharedMesh;
  EXPECT_NE(after, before);
  EXPECT_EQ(after->vertices.size(), 324u);

  collider("b", box(1, 1)).setIsTrigger(true);
  collider("c", box(1, 1));
  dc->ChangeMesh();  // three outlines, one child: recreated, and the trigger is left out
  ASSERT_EQ(depthObj->childCount(), 2u);
  EXPECT_EQ(depthObj->child(0)->name(), "a");
  EXPECT_EQ(depthObj->child(1)->name(), "c");
}

TEST_F(Piece, EachPathOfAColliderIsItsOwnPrism) {
  auto& c = collider("layer", box(1, 1));
  c.setPath(1, {{2, 0}, {3, 0}, {3, 1}});
  dc->ChangeMesh();
  ASSERT_EQ(dc->meshes.size(), 2u);
  EXPECT_EQ(dc->meshes[1]->vertices.size(), 24u);
  EXPECT_EQ(dc->vertexCount(), 60u);
}

TEST_F(Piece, CopiesPlacedAnywhereShareThePrismsOfEqualOutlines) {
  // A wide ledge (36 * 81 vertices) as a streamed tile has it: the same piece copied, moved far
  // up and flipped, is rebuilt, and must show the very same prisms, not fresh ones.
  collider("ledge", box(4, 1), 0, {1, 2, 0});
  collider("step", {{0, 0}, {1, 0}, {0, 1}}, 12);
  dc->ChangeMesh();
  ASSERT_EQ(dc->meshes.size(), 2u);
  auto kept = dc->meshes;

  SceneObject& copy = world.instantiate(*root);
  copy.transform().setPosition({-7.3f, 913.7f, 0.2f});
  copy.transform().setLocalScale({-2.5f, 2.5f, 1});
  rebuildDepthMeshes(copy);
  auto* copied = copy.child(0)->getComponent<createDepthCubes>();
  ASSERT_EQ(copied->meshes.size(), 2u);
  EXPECT_EQ(copied->meshes[0].get(), kept[0].get());
  EXPECT_EQ(copied->meshes[1].get(), kept[1].get());
  EXPECT_EQ(copied->prisms.get(), dc->prisms.get());
  EXPECT_EQ(copied->prisms->liveCount(), 2u);
  // Still where the original stands, in the depth object's own space.
  EXPECT_NEAR(copied->meshes[0]->bounds.min().x, 1, 1e-5);
  EXPECT_NEAR(copied->meshes[0]->bounds.max().y, 3, 1e-5);
  // And both draw one joined mesh.
  auto* drawn = depthObj->getComponent<depthMeshBatch>();
  auto* drawnCopy = copy.child(0)->getComponent<depthMeshBatch>();
  ASSERT_TRUE(drawn && drawnCopy && drawn->drawnMesh());
  EXPECT_EQ(drawnCopy->drawnMesh(), drawn->drawnMesh());

  // A copy whose ledge changed gets a prism of its own; the other stays shared.
  copy.child(1)->getComponent<PolygonCollider2D>()->setPoints(box(1, 1));
  rebuildDepthMeshes(copy);
  ASSERT_EQ(copied->meshes.size(), 2u);
  EXPECT_NE(copied->meshes[0].get(), kept[0].get());
  EXPECT_EQ(copied->meshes[0]->vertices.size(), 36u);
  EXPECT_EQ(copied->meshes[1].get(), kept[1].get());
  EXPECT_EQ(dc->meshes[0]->vertices.size(), 36u * 81) << "the original keeps its own";
  ASSERT_TRUE(drawnCopy->drawnMesh());
  EXPECT_NE(drawnCopy->drawnMesh(), drawn->drawnMesh());
  // Front and two sides of the box (6 triangles), front and the two sloped or upright sides of
  // the step (5): tops and bottoms are left out.
  EXPECT_EQ(drawnCopy->drawnMesh()->vertices.size(), 33u);

  // Held weakly: once no piece shows the wide prism it is gone.
  EXPECT_EQ(copied->prisms->liveCount(), 3u);
  world.destroyImmediate(*root);
  kept.clear();
  EXPECT_EQ(copied->prisms->liveCount(), 2u) << "the copy's two";
}

TEST_F(Piece, AHiddenCopyLetsGoOfItsPrismsAWhileLaterAndGetsThemBackWhenShown) {
  // The copy is a streamed tile: hidden when it leaves the view, shown again when it comes back.
  collider("ledge", box(4, 1), 0, {1, 2, 0});
  collider("step", {{0, 0}, {1, 0}, {0, 1}}, 12);
  dc->ChangeMesh();
  const std::vector<const Mesh*> kept{dc->meshes[0].get(), dc->meshes[1].get()};
  SceneObject& copy = world.instantiate(*root);
  rebuildDepthMeshes(copy);
  SceneObject& copyDepth = *copy.child(0);
  auto* copied = copyDepth.getComponent<createDepthCubes>();
  auto* drawn = depthObj->getComponent<depthMeshBatch>();
  auto* drawnCopy = copyDepth.getComponent<depthMeshBatch>();
  ASSERT_TRUE(copied && drawn && drawnCopy && drawnCopy->drawnMesh() && drawn->drawnMesh());
  const size_t joinedVertices = drawnCopy->drawnMesh()->vertices.size();
  auto seconds = [&](float s) {
    for (int i = 0; i < int(s * 10); ++i) world.frame(0.1f);
  };
  auto expectBuilt = [&](const createDepthCubes& d, const SceneObject& depth) {
    ASSERT_EQ(d.meshes.size(), 2u);
    EXPECT_EQ(d.meshes[0]->vertices.size(), 36u * 81);  // 4 wide: cut twice
    EXPECT_EQ(d.meshes[1]->vertices.size(), 24u);
    EXPECT_NEAR(d.meshes[0]->bounds.min().x, 1, 1e-5);
    ASSERT_EQ(depth.childCount(), 2u);
    EXPECT_EQ(depth.child(0)->name(), "ledge");
    EXPECT_EQ(depth.child(1)->name(), "step");
  };

  // Hidden and shown within the delay (a copy at the view's edge): nothing is let go or rebuilt.
  copy.setActive(false);
  seconds(0.5f);
  copy.setActive(true);
  seconds(1.5f);
  EXPECT_FALSE(copied->released());
  ASSERT_EQ(copied->meshes.size(), 2u);
  EXPECT_EQ(copied->meshes[0].get(), kept[0]);
  EXPECT_EQ(copied->meshes[1].get(), kept[1]);

  // Hidden for longer: no prisms, no prism objects; the original in view still holds its own.
  copy.setActive(false);
  seconds(1.5f);
  EXPECT_TRUE(copied->released());
  EXPECT_TRUE(copied->meshes.empty());
  EXPECT_EQ(copyDepth.childCount(), 0u);
  EXPECT_EQ(dc->prisms->liveCount(), 2u);

  // With the original hidden too, nothing holds them (the drawn joined mesh neither).
  root->setActive(false);
  seconds(1.5f);
  EXPECT_EQ(dc->prisms->liveCount(), 0u);

  // Shown again: built as before (here the depth object comes before the colliders, so it
  // rebuilds while they still wait for their activation), drawn as before, and the other copy
  // finds them in the cache.
  copy.setActive(true);
  {
    SCOPED_TRACE("the copy");
    expectBuilt(*copied, copyDepth);
  }
  ASSERT_TRUE(drawnCopy->drawnMesh());
  EXPECT_EQ(drawnCopy->drawnMesh()->vertices.size(), joinedVertices);
  root->setActive(true);
  {
    SCOPED_TRACE("the original");
    expectBuilt(*dc, *depthObj);
  }
  EXPECT_EQ(dc->meshes, copied->meshes);
  EXPECT_EQ(drawn->drawnMesh(), drawnCopy->drawnMesh());
}

}  // namespace
}  // namespace spire
