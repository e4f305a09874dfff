#include <cmath>

#include <box2d/box2d.h>

#include "physics_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/core/random.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/edge_bands.h"
#include "platform/physics/geometry2d.h"
#include "platform/physics/polygon_collider2d.h"

namespace spire::test {
namespace {

struct Box { Vec2 center, size; };

class Composite : public PhysicsTest {
 protected:
  // A composite on `root` made of child boxes (the way imported tile layers are built).
  CompositeCollider2D& build(SceneObject& root, const std::vector<Box>& boxes) {
    auto& comp = root.addComponent<CompositeCollider2D>();
    int i = 0;
    for (const Box& b : boxes) {
      SceneObject& o = object("piece" + std::to_string(i++), {0, 0}, &root);
      o.transform().setLocalPosition(Vec3(b.center.x, b.center.y, 0));
      auto& box = o.addComponent<BoxCollider2D>();
      box.setSize(b.size);
      box.setUsedByComposite(true);
    }
    return comp;
  }
};

struct AreaCase {
  const char* name;
  std::vector<Box> boxes;
  int shapes;
  int paths;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
};

TEST_F(Composite, PointInsideShapeAndPathCounts) {
  const std::vector<AreaCase> cases = {
      {"overlapping", {{{0, 0}, {2, 2}}, {{1, 0}, {2, 2}}}, 1, 1,
       {{0.5f, 0}, {1.9f, 0.9f}, {-1, 0}, {2, 1}}, {{2.1f, 0}, {0, 1.1f}}},
      {"touching", {{{0.5f, 0.5f}, {1, 1}}, {{1.5f, 0.5f}, {1, 1}}}, 1, 1,
       {{1, 0.5f}, {0.1f, 0.1f}, {1.9f, 0.9f}}, {{2.05f, 0.5f}, {1, 1.05f}}},
      {"hole",
       {{{1.5f, 0.5f}, {3, 1}}, {{1.5f, 2.5f}, {3, 1}}, {{0.5f, 1.5f}, {1, 1}}, {{2.5f, 1.5f}, {1, 1}}},
       1, 2, {{0.5f, 1.5f}, {1.5f, 0.5f}, {1, 1.5f}}, {{1.5f, 1.5f}, {1.2f, 1.8f}}},
      {"apart", {{{0, 0}, {1, 1}}, {{5, 0}, {1, 1}}}, 2, 2, {{0, 0}, {5.4f, 0.4f}}, {{2.5f, 0}}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& root = object(c.name, {0, 0});
    CompositeCollider2D& comp = build(root, c.boxes);
    EXPECT_EQ(comp.shapeCount(), c.shapes);
    EXPECT_EQ(comp.pathCount(), c.paths);
    for (Vec2 p : c.inside) EXPECT_TRUE(comp.overlapPoint(p)) << p.x << "," << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(comp.overlapPoint(p)) << p.x << "," << p.y;
    world.destroyImmediate(root);
  }
}

// Hiding and showing a tile, or copying it (also mirrored, elsewhere), reuses its union; a
// changed, moved or dropped source makes a new one, and the new shape is what queries see.
TEST_F(Composite, UnionIsKeptUntilASourceChanges) {
  SceneObject& tile = object("tile", {0, 0});
  CompositeCollider2D& comp = build(tile, {{{0.5f, 0.5f}, {1, 1}}, {{1.5f, 0.5f}, {1, 1}}, {{5, 0}, {1, 1}}});
  ASSERT_EQ(comp.shapeCount(), 2);
  const uint64_t made = CompositeCollider2D::unionsComputed();

  tile.setActive(false);
  steps(1);
  tile.setActive(true);
  EXPECT_EQ(comp.shapeCount(), 2);
  EXPECT_EQ(physics2D::overlapPoint(world, {1, 0.5f}), &comp);
  SceneObject& copy = world.instantiate(tile);
  copy.transform().setPosition(Vec3(20, 3, 0));
  copy.transform().setLocalScale(Vec3(-1, 1, 1));
  steps(1);
  EXPECT_EQ(physics2D::overlapPoint(world, {19, 3.5f}), copy.getComponent<CompositeCollider2D>()) << "mirrored";
  EXPECT_EQ(CompositeCollider2D::unionsComputed(), made) << "hide, show and copy unite nothing";

  struct Change {
    const char* what;
    void (*apply)(SceneObject& tile);
    int shapes;
  };
  const Change changes[] = {
      {"a source grows over the gap", [](SceneObject& t) { t.child(2)->getComponent<BoxCollider2D>()->setSize({6, 1}); }, 1},
      {"a source moves away", [](SceneObject& t) { t.child(1)->transform().setLocalPosition(Vec3(-9, 0, 0)); }, 3},
      {"a source leaves the union", [](SceneObject& t) { t.child(1)->getComponent<BoxCollider2D>()->setUsedByComposite(false); }, 2},
      {"a source is disabled", [](SceneObject& t) { t.child(0)->getComponent<BoxCollider2D>()->setEnabled(false); }, 1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const uint64_t before = CompositeCollider2D::unionsComputed();
    c.apply(tile);
    comp.regenerateGeometry();
    EXPECT_EQ(comp.shapeCount(), c.shapes);
    EXPECT_EQ(CompositeCollider2D::unionsComputed(), before + 1);
  }
  EXPECT_EQ(copy.getComponent<CompositeCollider2D>()->shapeCount(), 2) << "the copy keeps its own sources";
}

// Static tile outlines reach Box2D only once a dynamic body comes near: far tiles cost its
// broadphase nothing, and a ball still lands on the tile it falls to, fast or slow.
TEST_F(Composite, FarStaticOutlinesWaitForABodyToComeNear) {
  for (int i = 0; i < 50; ++i) {
    SceneObject& tile = object("tile", {float(i) * 10, 0});
    build(tile, {{{0, 0}, {4, 1}}, {{1.5f, 1}, {1, 1}}});
  }
  physics.flush();
  const int idle = physics.box2d().GetProxyCount();
  EXPECT_EQ(idle, 0) << "no body near any tile";
  EXPECT_NE(physics2D::overlapPoint(world, {200, 0}), nullptr) << "queries see them all the same";

  struct Drop { float x, height, speed; };
  for (Drop d : {Drop{200, 3, 0}, Drop{300, 40, -60}}) {
    SCOPED_TRACE(d.x);
    Rigidbody2D& ball = dynamicCircle("ball", {d.x, d.height}, 0.25f);
    ball.setVelocity({0, d.speed});
    steps(150);
    EXPECT_NEAR(pos2(ball.object()).y, 0.75f, 0.05f) << "rests on the tile";
    EXPECT_NEAR(pos2(ball.object()).x, d.x, 0.05f);
  }
  EXPECT_LT(physics.box2d().GetProxyCount(), 30) << "only the two tiles under the balls were made";
}

TEST_F(Composite, TouchingBoxesMergeIntoOneOutline) {
  SceneObject& root = object("row", {0, 0});
  CompositeCollider2D& comp = build(root, {{{0.5f, 0.5f}, {1, 1}}, {{1.5f, 0.5f}, {1, 1}}, {{2.5f, 0.5f}, {1, 1}}});
  ASSERT_EQ(comp.pathCount(), 1);
  EXPECT_EQ(comp.path(0).size(), 4u);  // inner edges and straight corners are gone
  Bounds2D b = comp.bounds();
  EXPECT_NEAR(b.min().x, 0, 1e-4f);
  EXPECT_NEAR(b.max().x, 3, 1e-4f);
  EXPECT_NEAR(b.size().y, 1, 1e-4f);
}

TEST_F(Composite, QueriesSeeTheSolidAreaNotJustTheOutline) {
  SceneObject& root = object("block", {0, 0});
  build(root, {{{0, 0}, {10, 10}}});
  // Far from every outline edge: only area semantics find it.
  EXPECT_NE(physics2D::overlapCircle(world, {0.5f, 0.5f}, 0.2f), nullptr);
  EXPECT_NE(physics2D::overlapPoint(world, {-3, 2}), nullptr);
  EXPECT_NE(physics2D::overlapBox(world, {1, 1}, {0.5f, 0.5f}, 30), nullptr);
  EXPECT_EQ(physics2D::overlapCircle(world, {5.3f, 0}, 0.2f), nullptr);
}

TEST_F(Composite, SourcesFollowHierarchyActivityAndNesting) {
  SceneObject& root = object("map", {10, 0});
  CompositeCollider2D& comp = build(root, {{{0, 0}, {1, 1}}, {{3, 0}, {1, 1}}});
  // A nested composite keeps its own sources.
  SceneObject& inner = object("inner", {0, 0}, &root);
  inner.transform().setLocalPosition(Vec3(6, 0, 0));
  CompositeCollider2D& innerComp = build(inner, {{{0, 0}, {1, 1}}});
  EXPECT_EQ(comp.shapeCount(), 2);
  EXPECT_EQ(innerComp.shapeCount(), 1);
  EXPECT_TRUE(comp.overlapPoint({13, 0}));      // the parent's position carries over
  EXPECT_FALSE(comp.overlapPoint({16, 0}));     // belongs to the inner composite
  EXPECT_TRUE(innerComp.overlapPoint({16, 0}));

  root.child(1)->setActive(false);              // the box at local x = 3
  comp.regenerateGeometry();
  EXPECT_EQ(comp.shapeCount(), 1);
  EXPECT_FALSE(comp.overlapPoint({13, 0}));
  // Synchronous generation picks up a source's change without an explicit call.
  root.child(0)->getComponent<BoxCollider2D>()->setSize({4, 1});
  EXPECT_TRUE(comp.overlapPoint({11.9f, 0}));
}

TEST_F(Composite, MovedCopySeenWhereItStoodUntilTheNextStep) {
  SceneObject& root = object("tile", {0, 0});
  CompositeCollider2D& comp = build(root, {{{0, 0}, {2, 2}}});
  EXPECT_TRUE(comp.overlapPoint({0, 0}));
  root.transform().setPosition(Vec3(20, 0, 0));
  comp.regenerateGeometry();
  EXPECT_TRUE(comp.overlapPoint({0, 0}));
  EXPECT_FALSE(comp.overlapPoint({20, 0}));
  EXPECT_NEAR(comp.bounds().center.x, 0, 1e-4f);
  steps(1);
  EXPECT_FALSE(comp.overlapPoint({0, 0}));
  EXPECT_TRUE(comp.overlapPoint({20, 0}));
  EXPECT_NEAR(comp.bounds().center.x, 20, 1e-4f);
}

TEST_F(Composite, MirroredSourcesKeepTheirArea) {
  SceneObject& root = object("flipped", {0, 0});
  root.transform().setLocalScale(Vec3(-1, 1, 1));
  CompositeCollider2D& comp = build(root, {{{1, 0}, {2, 1}}, {{2.5f, 0}, {1, 3}}});
  EXPECT_EQ(comp.shapeCount(), 1);
  EXPECT_TRUE(comp.overlapPoint({-1, 0}));
  EXPECT_TRUE(comp.overlapPoint({-2.5f, 1.2f}));
  EXPECT_FALSE(comp.overlapPoint({1, 0}));
}

TEST_F(Composite, BodiesSlideAcrossMergedTilesWithoutCatching) {
  SceneObject& root = object("floor", {0, 0});
  std::vector<Box> row;
  for (int i = 0; i < 20; ++i) row.push_back({{i + 0.5f, -0.5f}, {1, 1}});
  CompositeCollider2D& comp = build(root, row);
  comp.setSharedMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 0}));
  Rigidbody2D& box = dynamicBox("slider", {1, 0.27f}, {0.5f, 0.5f});
  box.setSharedMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 0}));
  box.setFreezeRotation(true);
  steps(30);
  box.setVelocity({6, 0});
  for (int i = 0; i < 100; ++i) {
    steps(1);
    ASSERT_GT(box.velocity().x, 5.9f) << "caught at x = " << box.position().x;
    ASSERT_LT(std::fabs(box.velocity().y), 0.2f);
  }
  EXPECT_GT(box.position().x, 10);
}

TEST_F(Composite, TriggerCompositeReportsBodiesInsideItsArea) {
  std::vector<std::string> lines;
  SceneObject& zone = object("zone", {0, 0});
  CompositeCollider2D& comp = build(zone, {{{0, 0}, {6, 6}}});
  comp.setIsTrigger(true);
  zone.addComponent<MessageLog>().lines = &lines;
  physics.setGravity({0, 0});
  Rigidbody2D& ball = dynamicCircle("ball", {0, 0}, 0.25f);  // deep inside, away from the edges
  (void)ball;
  steps(2);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], ".enter:ball");
}

// Slab decomposition must cover exactly the region with convex pieces.
TEST(Geometry, ConvexPiecesCoverTheRegion) {
  using geom::Ring;
  const std::vector<std::pair<const char*, std::vector<Ring>>> shapes = {
      {"L", {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}}},
      {"ring", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}},
      {"triangle", {{{0, 0}, {4, 1}, {1, 3}}}},
      {"zigzag", {{{0, 0}, {5, 0}, {5, 3}, {4, 1}, {3, 3}, {2, 1}, {1, 3}, {0, 1}}}},
      {"two", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{3, 0}, {4, 0}, {4, 2}, {3, 2}}}},
  };
  for (const auto& [name, rings] : shapes) {
    SCOPED_TRACE(name);
    geom::Region region = geom::unite(rings);
    float area = 0;
    for (const Ring& r : region.rings) area += geom::signedArea(r);  // holes count negative
    std::vector<Ring> pieces = geom::convexPieces(region);
    float covered = 0;
    for (const Ring& p : pieces) {
      EXPECT_TRUE(geom::isConvex(p));
      EXPECT_LE(p.size(), 8u);
      covered += geom::signedArea(p);
    }
    EXPECT_NEAR(covered, area, 1e-3f);
  }
}

}  // namespace
}  // namespace spire::test

namespace spire::test {
namespace {

using Polygons = PhysicsTest;

// Concave and mirrored paths keep their exact area; degenerate paths give no shape at all.
TEST_F(Polygons, ConcaveMirroredAndDegeneratePaths) {
  const std::vector<Vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  SceneObject& plain = object("plain", {0, 0});
  auto& a = plain.addComponent<PolygonCollider2D>();
  a.setPoints(ell);
  SceneObject& mirrored = object("mirrored", {10, 0});
  mirrored.transform().setLocalScale(Vec3(-1, 1, 1));
  auto& b = mirrored.addComponent<PolygonCollider2D>();
  b.setPoints(ell);
  SceneObject& thin = object("thin", {20, 0});
  auto& c = thin.addComponent<PolygonCollider2D>();
  c.setPoints({{0, 0}, {1, 1}});

  EXPECT_TRUE(a.overlapPoint({2.5f, 0.5f}));
  EXPECT_TRUE(a.overlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(a.overlapPoint({2, 2}));  // the notch
  EXPECT_TRUE(b.overlapPoint({7.5f, 0.5f}));
  EXPECT_FALSE(b.overlapPoint({8, 2}));
  EXPECT_FALSE(b.overlapPoint({12, 0.5f}));
  EXPECT_EQ(physics2D::overlapCircle(world, {2, 2}, 0.5f), nullptr);
  EXPECT_EQ(physics2D::overlapCircle(world, {2, 2}, 1.05f), &a);
  EXPECT_EQ(c.pointCount(), 2);
  EXPECT_FALSE(c.overlapPoint({0.5f, 0.5f}));
  EXPECT_EQ(c.bounds().size(), Vec2{});

  // A ball dropped into the notch rests on the inner corner's floor, not on a hull over it.
  Rigidbody2D& ball = dynamicCircle("ball", {2, 3}, 0.4f);
  steps(100);
  EXPECT_NEAR(ball.position().y, 1.4f, 0.05f);
}

// Circles against a solid area, one query each and several to one query, over a grid of
// centres around a U of boxes and a lone box: the joint query answers as the single ones do, and
// the area test agrees with a point test plus a distance to every edge.
TEST_F(Composite, CirclesOneAtATimeAndTogetherAgree) {
  SceneObject& tile = object("tile", {0, 0});
  const std::vector<Box> boxes = {{{0, 0}, {3, 0.5f}}, {{-1.25f, 1.25f}, {0.5f, 2}}, {{1.25f, 1.25f}, {0.5f, 2}}, {{4, 1}, {1, 1}}};
  build(tile, boxes);
  steps(1);
  std::vector<geom::Ring> pieces;
  for (const Box& b : boxes) {
    const Vec2 h = b.size * 0.5f;
    pieces.push_back({b.center - h, {b.center.x + h.x, b.center.y - h.y}, b.center + h, {b.center.x - h.x, b.center.y + h.y}});
  }
  const geom::Region area = geom::unite(pieces);
  QueryFilter f;
  int hits = 0, misses = 0;
  for (float r : {0.05f, 0.25f, 0.6f}) {
    SCOPED_TRACE(r);
    for (float y = -1.2f; y < 3.2f; y += 0.13f)
      for (float x = -2.4f; x < 5.2f; x += 0.39f) {
        const Vec2 c[3] = {{x, y}, {x + 0.13f, y}, {x + 0.26f, y}};
        bool together[3] = {};
        physics.overlapCircles(c, r, f, together);
        for (int i = 0; i < 3; ++i) {
          const bool alone = physics.overlapCircle(c[i], r, f) != nullptr;
          ASSERT_EQ(together[i], alone) << c[i].x << "," << c[i].y;
          bool reference = geom::pointInRegion(c[i], area.rings);
          for (const geom::Ring& ring : area.rings)
            for (size_t k = 0; k < ring.size() && !reference; ++k)
              reference = geom::distanceToSegment(c[i], ring[k], ring[(k + 1) % ring.size()]) <= r;
          ASSERT_EQ(geom::circleOverlapsRegion(c[i], r, area.rings), reference) << c[i].x << "," << c[i].y;
          (alone ? hits : misses)++;
        }
      }
  }
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

}  // namespace
}  // namespace spire::test

namespace spire::test {
namespace {

// The banded edges answer exactly as the plain region test over tile-like areas: cells of a
// grid filled at random (so holes, notches and separate pieces appear), circles of several
// sizes everywhere including on the cell lines, which are where bands and edges meet.
TEST(Geometry, EdgeBandsAnswerAsTheWholeOutline) {
  Random random(7);
  for (int area = 0; area < 6; ++area) {
    SCOPED_TRACE(area);
    std::vector<geom::Ring> cells;
    const int w = 6 + area * 3, h = 4 + area * 5;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (random.nextU32() % 3 != 0) {
          const float fx = float(x) * 0.5f, fy = float(y) * 0.5f;
          cells.push_back({{fx, fy}, {fx + 0.5f, fy}, {fx + 0.5f, fy + 0.5f}, {fx, fy + 0.5f}});
        }
    const geom::Region region = geom::unite(cells);
    geom::EdgeBands bands;
    bands.build(region.rings);
    int hits = 0, misses = 0;
    for (float r : {0.0f, 0.05f, 0.25f, 0.8f})
      for (float y = -1.0f; y <= float(h) * 0.5f + 1.0f; y += 0.125f)
        for (float x = -1.0f; x <= float(w) * 0.5f + 1.0f; x += 0.1875f) {
          const bool expected = geom::circleOverlapsRegion({x, y}, r, region.rings);
          ASSERT_EQ(bands.circleOverlaps({x, y}, r), expected) << x << "," << y << " r " << r;
          (expected ? hits : misses)++;
        }
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
  }
  geom::EdgeBands none;
  none.build({});
  EXPECT_FALSE(none.circleOverlaps({0, 0}, 1));
}

}  // namespace
}  // namespace spire::test
