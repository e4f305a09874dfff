// Creatures placed in a map by Tiled object classes: the importer makes copies of the class's
// template with the object's properties applied, and a template's object layer hands them to
// the template (scaled down by the tiles' scale) or, naming no template, is logged and dropped.
#include <gtest/gtest.h>

#include "hazards/enemy_base.h"
#include "hazards/enemy_origin.h"
#include "hazards/sand_bird_controller.h"
#include "platform/core/log.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"
#include "scenes/tile_set_objects.h"
#include "support/creature_fixture.h"

namespace spire::test {
namespace {

TEST(TileSetObjects, ClassesBecomeCreaturesWithTheirPropertiesInTheirTemplate) {
  CreatureLevel level;
  tiled::TemplateRegistry classes;
  addCreatureClasses(classes, level.templates);
  tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_TEST_DATA) + "/creature_room.tmx");
  ASSERT_TRUE(r) << r.error;
  tiled::ImportOptions options;
  options.templates = &classes;
  SceneObject& map = tiled::importMap(level.world, *r.map, &level.holder, options);
  LogCapture log;
  attachTemplateObjects(map, 8);
  EXPECT_TRUE(log.contains("object layer 'hall objects' names no template"));
  EXPECT_EQ(map.findChild("room objects"), nullptr);
  EXPECT_EQ(map.findChild("hall objects"), nullptr);

  SceneObject* room = map.findChild("room");
  ASSERT_NE(room, nullptr);
  SceneObject* walker = room->findChild("left walker");
  ASSERT_NE(walker, nullptr);
  auto* w = walker->getComponent<enemyBase>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->facingRight);
  EXPECT_EQ(w->speed, Vec2(0.5f, 3));
  // At its point (pixels from the map's top-left corner, 100 to the unit), an eighth of its size.
  EXPECT_NEAR(walker->transform().localPosition().x, 0.24f, 1e-5f);
  EXPECT_NEAR(walker->transform().localPosition().y, -0.40f, 1e-5f);
  EXPECT_NEAR(walker->transform().localScale().x, -0.125f, 1e-6f);  // mirrored: it faces left
  EXPECT_NEAR(walker->transform().localScale().y, 0.125f, 1e-6f);

  SceneObject* spawner = room->findChild("spawner");  // unnamed objects take their class's name
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->getComponent<enemyOrigin>()->amount, 2);
  EXPECT_EQ(spawner->getComponent<enemyOrigin>()->spawnRadius, 1.5f);
  SceneObject* bird = room->findChild("sandBird");
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(bird->getComponent<sandBirdController>()->bounds, Vec2(-3, 4));
  EXPECT_EQ(bird->getComponent<sandBirdController>()->speed, 2);
  // A class nobody registered stays a plain object with its Tiled data.
  SceneObject* sign = room->findChild("sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->getComponent<enemyBase>(), nullptr);
  EXPECT_NE(sign->getComponent<tiled::TiledObject>(), nullptr);
}

}  // namespace
}  // namespace spire::test
