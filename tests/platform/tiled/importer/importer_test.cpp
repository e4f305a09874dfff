/*
 * Runs parsed maps through importMap into a fresh World and inspects the scene objects and
 * components that come out. Each case creates its scene before importing and holds a LogCapture
 * while it does. Results are reached by child index, so the order of layers, collision groups and
 * objects is itself under test. Map pixels become world units at 100 pixels per unit with y
 * pointing up, which is why a 16-pixel tile measures 0.16 and positions further down the map are
 * negative.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"

using namespace spire;
using namespace spire::tiled;

namespace {

// Returns the map by value, so it does not depend on the LoadResult that dies here.
Map loadSmall() {
  LoadResult r = loadMap(std::string(SPIRE_TEST_DATA) + "/small.tmx");
  EXPECT_TRUE(r) << r.error;
  return *r.map;
}

// Marks the objects that were copied from the template. The flag starts false, so a true value
// after the import can only have come from the registry callback.
struct Door : Behaviour<Door> {
  bool locked = false;
};

}  // namespace

TEST(TiledImporter, RootCarriesTheMapAndLayersFollowInOrder) {
  World world;
  world.createScene("test");
  LogCapture log;  // the fixture's image does not exist: logged, not fatal
  Map map = loadSmall();
  SceneObject& root = importMap(world, map);
  const TiledMap* tm = root.getComponent<TiledMap>();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->width, 4);
  EXPECT_EQ(tm->height, 3);
  EXPECT_EQ(tm->tilewidth, 16);
  EXPECT_EQ(tm->fillerGid, 2u);
  EXPECT_EQ(tm->fillerTile.rect.x, 16);
  EXPECT_EQ(tm->fillerTile.pixelsPerUnit, 100);
  ASSERT_NE(root.getComponent<Grid>(), nullptr);
  EXPECT_FLOAT_EQ(root.getComponent<Grid>()->cellSize.x, 0.16f);
  EXPECT_TRUE(log.contains("small.png"));

  ASSERT_EQ(root.childCount(), 3u);
  EXPECT_EQ(root.child(0)->name(), "walls");
  EXPECT_EQ(root.child(1)->name(), "deco");
  EXPECT_EQ(root.child(1)->child(0)->name(), "inner");
  EXPECT_EQ(root.child(2)->name(), "actors");

  // Rows flip: Tiled's top row is the renderer's row 2; flip flags survive.
  const TilemapRenderer* r = root.child(0)->getComponent<TilemapRenderer>();
  ASSERT_NE(r, nullptr);
  // With three rows, map row y lands in renderer row 2 - y, so row 2 here is the top of the map
  // and row 0 its bottom.
  EXPECT_EQ(r->getCell(0, 2), 1u);
  EXPECT_EQ(r->getCell(3, 2), 3u);
  // A cell is the tile index with the flip flags ORed in. Comparing the whole value also catches a
  // flag that was lost or added.
  EXPECT_EQ(r->getCell(2, 0), 2u | TilemapRenderer::kFlipH);
  EXPECT_EQ(r->getCell(3, 0), 2u | TilemapRenderer::kFlipV);
  EXPECT_EQ(r->getCell(2, 2), 0u);
  // The layer is its top-left corner, like the root; its rows hang below it.
  EXPECT_NEAR(root.child(0)->transform().position().y, 0.0f, 1e-5f);
  // Three rows of 0.16 hang below the origin, so the bottom row's lower edge is at -0.48 and the
  // top row's upper edge is at 0.
  EXPECT_NEAR(r->cellBounds(0, 0).y, -0.48f, 1e-5f);
  EXPECT_NEAR(r->cellBounds(0, 2).y + r->cellBounds(0, 2).height, 0.0f, 1e-5f);
  EXPECT_NEAR(root.child(1)->child(0)->transform().position().x, 0.16f, 1e-5f);
}

// The listed physics layers come first, in the order given, and the remaining ones follow in
// ascending order: {2, 7, 1} yields 2, 1, 0. A listed layer without shapes produces no child,
// which the child count would reveal.
TEST(TiledImporter, CollisionIsGroupedByPhysicsLayerLeadingLayersFirst) {
  struct Case {
    std::vector<int> leading;
    std::vector<std::pair<const char*, int>> expected;
  };
  const Case cases[] = {
      {{}, {{"collision 0", 0}, {"collision 1", 1}, {"collision 2", 2}}},
      {{1}, {{"collision 1", 1}, {"collision 0", 0}, {"collision 2", 2}}},
      {{2, 7, 1}, {{"collision 2", 2}, {"collision 1", 1}, {"collision 0", 0}}},  // 7: no such shapes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leading.size() << " leading layers");
    // A new world for each case keeps the objects of one import out of the next.
    World world;
    world.createScene("test");
    LogCapture log;
    Map map = loadSmall();
    ImportOptions opts;
    opts.leadingPhysicsLayers = c.leading;
    SceneObject& walls = *importMap(world, map, nullptr, opts).child(0);
    ASSERT_EQ(walls.childCount(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(walls.child(i)->name(), c.expected[i].first);
      EXPECT_EQ(walls.child(i)->layer(), c.expected[i].second);
      EXPECT_NE(walls.child(i)->getComponent<CompositeCollider2D>(), nullptr);
    }
  }
}

TEST(TiledImporter, CompositeAnswersPointInsideAsTheTilesSay) {
  World world;
  world.createScene("test");
  LogCapture log;
  Map map = loadSmall();
  SceneObject& root = importMap(world, map);
  // With no leading layers given, the first child of the walls layer is the group for physics
  // layer 0.
  CompositeCollider2D* solid = root.child(0)->child(0)->getComponent<CompositeCollider2D>();
  ASSERT_NE(solid, nullptr);
  // The geometry is rebuilt before the point queries and the shape count below read it.
  solid->regenerateGeometry();
  // (column, row from the top, fraction down the cell, inside the layer-0 composite?)
  struct Case { int x, y; float down; bool inside; };
  const Case cases[] = {
      {0, 0, 0.5f, true},   {1, 0, 0.25f, true},  {1, 0, 0.75f, false},  // half-height tile
      {2, 0, 0.5f, false},  {3, 0, 0.5f, false},                          // empty, blocker only
      {1, 1, 0.5f, false},                                                // layer 2 tile
      {2, 1, 0.5f, true},   {0, 2, 0.5f, true},   {1, 2, 0.5f, true},
      {2, 2, 0.25f, true},  {2, 2, 0.75f, false},                         // H flip keeps the top
      {3, 2, 0.25f, false}, {3, 2, 0.75f, true},                          // V flip moves it down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y << " at " << c.down);
    // Samples the middle of the column at the given fraction down the cell, with y negated because
    // rows go downwards. Cell (1, 0) at 0.25 gives (0.24, -0.04), in the solid upper half; at 0.75
    // it gives y = -0.12, in the open lower half.
    Vec2 p{(c.x + 0.5f) * 0.16f, -(c.y + c.down) * 0.16f};
    EXPECT_EQ(solid->overlapPoint(p), c.inside);
  }
  EXPECT_GE(solid->shapeCount(), 2) << "the top-left pair stands apart from the rest";
}

TEST(TiledImporter, ObjectsBecomeChildrenOrTemplateCopies) {
  World world;
  world.createScene("test");
  LogCapture log;
  SceneObject& doorTemplate = world.createObject("door template");
  doorTemplate.addComponent<Door>();
  TemplateRegistry registry;
  // The callback gets the new copy together with the map object's properties, and this is how
  // per-object settings reach a component the importer knows nothing about.
  registry.add("door", doorTemplate, [](SceneObject& copy, const Properties& p) {
    copy.getComponent<Door>()->locked = p.getBool("locked");
  });
  Map map = loadSmall();
  ImportOptions opts;
  // The options hold only a pointer, so the registry has to stay alive until importMap returns.
  opts.templates = &registry;
  SceneObject& actors = *importMap(world, map, nullptr, opts).child(2);
  ASSERT_EQ(actors.childCount(), 2u);
  SceneObject& door = *actors.child(0);
  // The copy does not keep the template object's own name, "door template".
  EXPECT_EQ(door.name(), "door");
  ASSERT_NE(door.getComponent<Door>(), nullptr);
  EXPECT_TRUE(door.getComponent<Door>()->locked);
  // The position is relative to the layer object: 32 pixels to the right and 16 pixels down.
  EXPECT_NEAR(door.transform().localPosition().x, 0.32f, 1e-5f);
  EXPECT_NEAR(door.transform().localPosition().y, -0.16f, 1e-5f);
  ASSERT_NE(door.getComponent<TiledObject>(), nullptr);
  EXPECT_NEAR(door.getComponent<TiledObject>()->size.y, 0.32f, 1e-5f);
  // An object that matches no template still becomes a child, with a TiledObject to describe it
  // but no Door.
  EXPECT_EQ(actors.child(1)->getComponent<Door>(), nullptr);
  EXPECT_EQ(actors.child(1)->getComponent<TiledObject>()->shape, ObjectShape::Point);
}

// The sprite table is sized by the tiles that exist, not by the highest gid: a tileset whose
// first gid is the last one once asked for a 12.9 GB table.
TEST(TiledImporter, SpriteTableCountsTilesNotGids) {
  World world;
  world.createScene("test");
  LogCapture log;
  // Both tilesets are embedded in the map text, so no other map file is read. The second one
  // starts at 268435455, which is 0x0FFFFFFF, the largest id that leaves the four flag bits clear.
  LoadResult r = parseMap(R"(<map width="2" height="1" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="a" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="a.png" width="32" height="16"/></tileset>
 <tileset firstgid="268435455" name="top" tilewidth="16" tileheight="16" tilecount="1" columns="1"><image source="b.png" width="16" height="16"/></tileset>
 <layer name="l" width="2" height="1"><data encoding="csv">2,2415919103</data></layer></map>)",
                          std::string(SPIRE_TEST_DATA) + "/top.tmx");
  ASSERT_TRUE(r) << r.error;
  SceneObject& root = importMap(world, *r.map);
  const TilemapRenderer* tr = root.child(0)->getComponent<TilemapRenderer>();
  ASSERT_NE(tr, nullptr);
  EXPECT_EQ(tr->tiles.size(), 4u);  // index 0 (empty) and the three tiles
  EXPECT_EQ(tr->getCell(0, 0), 2u);
  // Sprite indices run on from one tileset to the next: the first takes 1 and 2, so the tile with
  // gid 268435455 gets index 3 and keeps its flip flag.
  EXPECT_EQ(tr->getCell(1, 0), 3u | TilemapRenderer::kFlipH);  // 2415919103 = flipped 268435455
}
