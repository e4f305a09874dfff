// surroundingWalls on a window of 8 x 16 templates of 20 x 20 map tiles with 0.16-unit cells.
#include <gtest/gtest.h>

#include "generation/filler_tile_base.h"
#include "generation/level_generator.h"
#include "generation/surrounding_walls.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"

namespace spire {
namespace {

// A generator with an empty 20 x 20 map and a wall template, built far enough for surroundingWalls
// to run. The constructor already builds the walls once, so a test that calls spawnMovingWalls()
// is testing a rebuild.
struct Walls {
  World world;
  levelGenerator* gen = nullptr;
  surroundingWalls* walls = nullptr;
  Walls() {
    world.createScene("tower");
    SceneObject& holder = world.createObject("templates");
    holder.setActive(false);
    SceneObject& wall = world.createObject("wall", &holder);
    SceneObject& back = world.createObject("back", &wall);
    back.addComponent<MeshRenderer>();
    back.addComponent<BoxCollider2D>();

    SceneObject& obj = world.createObject("generator");
    gen = &obj.addComponent<levelGenerator>();
    SceneObject& root = world.createObject("map", &obj);
    auto& map = root.addComponent<tiled::TiledMap>();
    map.width = map.height = 20;
    root.addComponent<tiled::Grid>().cellSize = {0.16f, 0.16f, 0};
    gen->mapParent = Ref<SceneObject>(root);
    walls = &obj.addComponent<surroundingWalls>();
    walls->wallTemplate = Ref<SceneObject>(wall);
    // The template, the map parent and the generator link are all set before the walls are built,
    // as the build takes its sizes and its copies from them.
    walls->levelGenerator = Ref<levelGenerator>(gen);
    walls->spawnMovingWalls();
  }
  float leftWallY() const { return walls->movingWalls[0]->transform().localPosition().y; }
};

TEST(Walls, TheFaceIsSplitIntoPiecesOfAtMost40Units) {
  Walls w;
  // One template is 20 x 0.16 = 3.2 units wide, so the window measures 8 x 3.2 = 25.6 by 16 x 3.2
  // = 51.2. spriteSize is one map cell and tileSize one whole template.
  EXPECT_NEAR(w.walls->mapSize.x, 25.6f, 1e-4f);
  EXPECT_NEAR(w.walls->mapSize.y, 51.2f, 1e-4f);
  EXPECT_NEAR(w.walls->spriteSize, 0.16f, 1e-6f);
  EXPECT_NEAR(w.walls->tileSize, 3.2f, 1e-5f);
  const std::vector<SpriteRenderer*> pieces = w.walls->movingWalls[0]->getComponentsInChildren<SpriteRenderer>();
  // The 25.6 x 51.2 face is cut into 2 x 2 pieces of 12.8 x 25.6, which together cover it exactly.
  ASSERT_EQ(pieces.size(), 4u);
  std::vector<std::pair<float, float>> at;
  for (const SpriteRenderer* p : pieces) {
    EXPECT_EQ(p->drawMode, SpriteDrawMode::Tiled);
    EXPECT_NEAR(p->size.x, 12.8f, 1e-4f);
    EXPECT_NEAR(p->size.y, 25.6f, 1e-4f);
    const Vec3 lp = p->transform().localPosition();
    // Rounding to tenths removes float noise, which could otherwise upset both the sort and the
    // exact comparison. Sorting makes the check independent of the order in which the pieces were
    // created.
    at.emplace_back(std::round(lp.x * 10) / 10, std::round(lp.y * 10) / 10);
  }
  std::sort(at.begin(), at.end());
  EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{0, 0}, {0, 25.6f}, {12.8f, 0}, {12.8f, 25.6f}}));
  // The side walls' bodies: the first box in each side wall.
  EXPECT_EQ(w.walls->movingWalls[1]->getComponentInChildren<BoxCollider2D>()->size(), Vec2(1, 2));
}

// A face whose filler has no see-through pixel covers the backing behind it: it is drawn in the
// opaque pass and writes depth, so what it hides (the backing, the sky) is never shaded.
TEST(Walls, OpaqueFillerFacesAreDrawnOpaqueAndSeeThroughOnesBlend) {
  struct Case {
    const char* what;
    uint8_t alpha;
    bool opaque;
  } cases[] = {{"opaque filler", 255, true}, {"filler with see-through pixels", 128, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Walls w;
    std::vector<uint8_t> px(4 * 4 * 4, 200);
    px[3] = c.alpha;  // one pixel decides
    // The buffer starts with 200 in every byte, alpha included, so the other 15 alphas are raised
    // to 255 here. Without this the opaque case would have see-through pixels as well.
    for (size_t i = 7; i < px.size(); i += 4) px[i] = 255;
    // 4 pixels at 25 per unit make 0.16 units, one map cell. The walls from the constructor were
    // built before this sprite was set, so they have to be built again and the pieces fetched
    // after that.
    w.walls->targetMap->fillerTile = Sprite::fromTexture(Texture::fromPixels(4, 4, std::move(px)), 25);
    w.walls->spawnMovingWalls();
    const std::vector<SpriteRenderer*> pieces = w.walls->movingWalls[0]->getComponentsInChildren<SpriteRenderer>();
    ASSERT_FALSE(pieces.empty());
    for (const SpriteRenderer* p : pieces) {
      const Material& m = p->effectiveMaterial();
      // Blend mode, depth writing and queue have to change together: a face that blends but writes
      // depth would hide the backing that should show through it.
      EXPECT_EQ(m.blend == BlendMode::Opaque, c.opaque);
      EXPECT_EQ(m.zWrite, c.opaque);
      EXPECT_EQ(m.effectiveQueue() < 2500, c.opaque);
    }
  }
}

TEST(Walls, BuildingTwiceLeavesFiveWalls) {
  Walls w;
  w.walls->spawnMovingWalls();
  EXPECT_EQ(w.walls->spawnedWalls.size(), 5u);
  EXPECT_EQ(w.walls->bottomWalls.size(), 3u);
  EXPECT_EQ(w.walls->movingWalls.size(), 2u);
  int named = 0;
  // Counts the objects under the map parent, not just the lists, so old walls left in the scene
  // would show up. No frame runs in between, so they have to be gone from the parent when the
  // rebuild returns.
  for (const auto& c : w.gen->mapParent->children()) named += c->name().rfind("sideWall", 0) == 0 ? 1 : 0;
  EXPECT_EQ(named, 5);
}

TEST(Walls, SideWallsStepInWholeMapTilesTowardTheCamera) {
  struct Case {
    float cameraTiles;  // above the walls' reference height
    int moved;
  };
  // The camera's distance is rounded to the nearest whole step: 2.6 gives 3, -1.4 gives -1, and
  // 2.5 stays at 2. Each case builds new walls, so no earlier step adds to the result.
  for (Case c : {Case{2.6f, 3}, Case{2.5f, 2}, Case{-1.4f, -1}, Case{0.4f, 0}}) {
    SCOPED_TRACE(c.cameraTiles);
    Walls w;
    // Read before follow(), which moves both the wall and its reference height. A step here is
    // spriteSize, 0.16, not the 3.2 of tileSize, so three steps are 0.48 units.
    const float start = w.leftWallY(), ref = w.walls->currentWallHeight, tile = w.walls->spriteSize;
    w.walls->follow(ref + c.cameraTiles * tile);
    EXPECT_NEAR(w.leftWallY() - start, c.moved * tile, 1e-4f);
    // The reference has to move by the same amount as the walls, since the next call measures from
    // it.
    EXPECT_NEAR(w.walls->currentWallHeight - ref, c.moved * tile, 1e-4f);
  }
}

TEST(Walls, MaxHeightHoldsTheSideWallsUntilItIsRaised) {
  Walls w;
  const float start = w.leftWallY(), ref = w.walls->currentWallHeight, tile = w.walls->spriteSize;
  // 51.2 / 2 + 3.2 = 28.8. Adding it to the argument cancels the subtraction, so the limits below
  // can be given in steps above the reference height.
  const float offset = w.walls->mapSize.y / 2 + w.walls->tileSize;  // setMaxHeight keeps this below
  w.walls->setMaxHeight(ref + 2 * tile + offset);
  w.walls->follow(ref + 3 * tile);
  // With the limit at two steps, a target of three does not move the walls part of the way; they
  // stay where they are.
  EXPECT_FLOAT_EQ(w.leftWallY(), start);
  w.walls->setMaxHeight(ref + 3 * tile + offset);
  w.walls->follow(ref + 3 * tile);
  EXPECT_NEAR(w.leftWallY() - start, 3 * tile, 1e-4f);
  // hudMaxHeight belongs to the class, not to one object, so it holds what the latest
  // setMaxHeight() call left: the height passed in less one tileSize.
  EXPECT_NEAR(surroundingWalls::hudMaxHeight, ref + 3 * tile + offset - w.walls->tileSize, 1e-4f);
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

TEST(Walls, FillMapSetsTheGivenAreaToTheFillerAndClearsTheRest) {
  World world;
  world.createScene("tower");
  LogCapture log;
  SceneObject& root = world.createObject("map");
  auto& map = root.addComponent<tiled::TiledMap>();
  map.fillerGid = 10;
  SceneObject& layerObj = world.createObject("layer", &root);
  auto& layer = layerObj.addComponent<TilemapRenderer>();
  layer.resize(4, 3);
  layer.setCell(3, 2, 7);  // outside the area: cleared
  auto& fill = layerObj.addComponent<getFillerTileBase>();
  fill.tilemap = Ref<TilemapRenderer>(layer);
  fill.mapdata = Ref<tiled::TiledMap>(map);
  // mapSize counts cells here, unlike the world units of surroundingWalls. Of the 4 x 3 = 12
  // cells, 3 x 2 = 6 must become 10 and the other 6 must be 0.
  fill.mapSize = {3, 2};
  fill.fillMap();
  EXPECT_TRUE(log.contains("filler tile 10"));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(layer.getCell(x, y), x < 3 && y < 2 ? 10u : 0u) << x << "," << y;
}

}  // namespace
}  // namespace spire
