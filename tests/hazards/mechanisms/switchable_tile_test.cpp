// The switchable tile type in a tile layer: what the layer draws and collides with follows it.
#include <gtest/gtest.h>

#include <memory>

#include "hazards/switchable_tile.h"
#include "hazards/tile_switch.h"
#include "platform/physics/queries.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/tilemap_collider.h"
#include "mechanism_fixture.h"

namespace spire::test {

namespace {
// The width doubles as a label: the tests tell the sprites of a list apart by it.
Sprite pixel(float w) {
  Sprite s = Sprite::fromTexture(Texture::white(), 1);
  s.rect = {0, 0, w, 1};
  return s;
}
}  // namespace

TEST(SwitchableTile, CyclesItsSpritesAndAnEmptyListStaysEmpty) {
  SwitchableTile empty;
  EXPECT_FALSE(empty.GetNextSprite().valid());
  TileInfo info;
  // Set to something else beforehand, so the None below has to be written by the tile itself.
  info.colliderType = TileColliderType::Grid;
  empty.getTileData({0, 0}, info);
  EXPECT_FALSE(info.sprite.valid());
  EXPECT_EQ(info.colliderType, TileColliderType::None);

  SwitchableTile t;
  t.sprites = {pixel(1), pixel(2), pixel(3)};
  t.m_TileColliderType = TileColliderType::Sprite;
  // The index starts at 0 and is advanced before the sprite is returned, so the first call gives
  // the second sprite and the third call wraps round to the first.
  EXPECT_EQ(t.GetNextSprite().rect.width, 2);
  EXPECT_EQ(t.GetNextSprite().rect.width, 3);
  EXPECT_EQ(t.GetNextSprite().rect.width, 1);
  // The same info is used again, so whatever the empty tile left in it must be overwritten.
  // Reading the data does not advance the list.
  t.getTileData({4, 2}, info);
  EXPECT_EQ(info.sprite.rect.width, 1);
  EXPECT_EQ(info.colliderType, TileColliderType::Sprite);
  EXPECT_EQ(info.color, Rgba::white());
}

TEST_F(MechanismTest, TileSwitchChangesTheCellsThatShowTheTileAndTheirCollider) {
  // A 3 x 1 layer: cells 0 and 2 hold the switchable tile (index 1), cell 1 a plain tile.
  SceneObject& layer = scene.createObject("tiles");
  auto& map = layer.addComponent<TilemapRenderer>();
  map.cellSize = {1, 1};
  map.resize(3, 1);
  // Entry 1 is left empty because its sprite comes from the tile type. Entry 2 has no type, as the
  // list of types ends at index 1, and so stays a plain tile.
  map.tiles = {Sprite{}, Sprite{}, pixel(1)};
  auto tile = std::make_shared<SwitchableTile>();
  tile->sprites = {Sprite{}, pixel(1)};  // off: nothing; on: a full cell
  tile->m_TileColliderType = TileColliderType::Grid;
  map.tileTypes = {nullptr, tile};
  map.setCell(0, 0, 1);
  map.setCell(1, 0, 2);
  map.setCell(2, 0, 1);
  auto& collider = layer.addComponent<TilemapCollider2D>();
  SceneObject& lever = scene.createObject("lever");
  lever.transform().setPosition({10, 0, 0});
  lever.addComponent<BoxCollider2D>().setIsTrigger(true);
  auto& sw = lever.addComponent<tileSwitch>();
  sw.tilemap = Ref<TilemapRenderer>(&map);
  sw.tile = tile;
  steps(2);
  // The switch took a tile of its own on its first frame.
  tile = sw.tile;
  // The map must now hold the switch's own tile. The local variable follows it, since changes to
  // the first one would no longer reach the layer.
  ASSERT_EQ(map.tileTypes[1], tile);
  // The first sprite is empty: the cells draw nothing, yet collide as the tile says.
  EXPECT_FALSE(map.tileData(0, 0).sprite.valid());
  // One box each for cells 0 and 2, even though nothing is drawn there.
  EXPECT_EQ(collider.boxCount(), 2);
  QueryFilter solid{LayerMask::all(), QueryFilter::Triggers::Ignore, nullptr};
  EXPECT_TRUE(physics2D::overlapPoint(world, {0.5f, 0.5f}, solid));
  EXPECT_FALSE(physics2D::overlapPoint(world, {1.5f, 0.5f}, solid)) << "a plain tile has no collider here";

  // Placed right on the lever's trigger, so the visit begins without any running.
  SceneObject& runner = addPlayer(scene, {10, 0, 0});
  steps(2);
  EXPECT_EQ(sw.presses, 1);
  // One press moves the index from 0 to 1, the sprite that fills the cell.
  EXPECT_EQ(tile->spriteIndex, 1);
  EXPECT_TRUE(map.tileData(2, 0).sprite.valid());
  steps(5);
  EXPECT_EQ(sw.presses, 1) << "once per visit";
  world.destroyImmediate(runner);
  tile->m_TileColliderType = TileColliderType::None;
  // Refreshing one cell is enough for the collider to be built again: both boxes go, the one of
  // cell 2 included.
  map.refreshTile(0, 0);
  steps(1);
  EXPECT_EQ(collider.boxCount(), 0);
  EXPECT_FALSE(physics2D::overlapPoint(world, {0.5f, 0.5f}, solid));
}

}  // namespace spire::test

namespace spire::test {

TEST_F(MechanismTest, CopiesOfOneLampSwitchSwitchOnTheirOwn) {
  floor();
  SceneObject& first = place(templates.lampSwitch, {16, 0, 0});
  // 60 units away and out of the player's reach in this test, so only the first switch is pressed.
  SceneObject& second = place(templates.lampSwitch, {60, 0, 0});
  spawn(0);
  auto* a = first.getComponent<tileSwitch>();
  auto* b = second.getComponent<tileSwitch>();
  ASSERT_TRUE(until([&] { return a->presses > 0; }, 3));
  EXPECT_EQ(a->tile->spriteIndex, 1);
  EXPECT_EQ(b->tile->spriteIndex, 0) << "the other lamps stay as they were";
  // Each copy needs a tile object of its own, because the sprite index lives in the tile and a
  // shared one would switch both lamps.
  EXPECT_NE(a->tile, b->tile);
}

}  // namespace spire::test
