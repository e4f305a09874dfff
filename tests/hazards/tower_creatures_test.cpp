// Creatures placed in tower tile templates by their object layers, as the tower streams their
// tile copies: each copy carries its template's creatures and no more, a creature hidden with
// its tile comes back with it (even one that walked out of its cell), and one whose tile left
// the window is gone with it, never left behind.
#include <gtest/gtest.h>

#include <map>

#include "core/game_manager.h"
#include "generation/level_generator.h"
#include "generation/tile_openings.h"
#include "hazards/enemy_base.h"
#include "hazards/sand_bird_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"
#include "scenes/creature_parts.h"
#include "scenes/project_settings.h"
#include "scenes/tile_set_objects.h"

namespace spire {
namespace {

struct CreatureTower {
  World world;
  SceneObject* cam = nullptr;
  levelGenerator* gen = nullptr;

  CreatureTower() {
    applyProjectSettings();
    world.createScene("tower");
    world.getOrAddSystem<PhysicsWorld2D>();
    cam = &world.createObject("camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>().orthographicSize = 20;
    auto& rules = cam->addComponent<gameManager>();
    rules.temporarySkip = true;
    rules.topHeight = 1e6f;
    SceneObject& holder = world.createObject("templates");
    holder.setActive(false);
    tiled::TemplateRegistry classes;
    addCreatureClasses(classes, addCreatureTemplates(*world.activeScene(), world.createObject("creatures", &holder)));
    tiled::ImportOptions options = tileSetImportOptions();
    options.templates = &classes;
    SceneObject* sets[2] = {};
    const char* names[2] = {"base", "stone"};
    for (int i = 0; i < 2; ++i) {
      tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/" + names[i] + ".tmx");
      EXPECT_TRUE(r) << r.error;
      sets[i] = &tiled::importMap(world, *r.map, &holder, options);
    }
    gen = &world.createObject("generator").addComponent<levelGenerator>();
    for (SceneObject* s : sets) attachTemplateObjects(*s, gen->mapScale);
    gen->baseTiles = {Ref<SceneObject>(sets[0])};
    gen->mapTiles = {Ref<SceneObject>(sets[1])};
    gen->seed = 11;
    look({12.8f, -12.8f});
  }
  void look(Vec2 p) { cam->transform().setPosition({p.x, p.y, -10}); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
  // The tile copy a placed object hangs under (a child of the generator's map root).
  SceneObject* tileOf(const SceneObject& o) const {
    const SceneObject* root = gen->mapParent.get();
    for (SceneObject* p = o.parent(); p; p = p->parent())
      if (p->parent() == root) return p;
    return nullptr;
  }
  // Creatures and birds standing directly in each live tile copy (a spawner's brood is under it).
  std::map<const SceneObject*, int> placedPerTile() {
    std::map<const SceneObject*, int> out;
    for (auto* e : world.findObjectsOfType<enemyBase>(true))
      if (!e->tethered)
        if (SceneObject* t = tileOf(e->object())) ++out[t];
    for (auto* b : world.findObjectsOfType<sandBirdController>(true))
      if (SceneObject* t = tileOf(b->object())) ++out[t];
    return out;
  }
};

TEST(TowerCreatures, TheyStreamHideAndGoWithTheirTileCopiesAndAreNeverDoubled) {
  LogCapture log;
  CreatureTower t;
  // Look over the first floors until a view holds at least two live creatures.
  std::vector<Ref<enemyBase>> seen;
  std::map<const enemyBase*, Ref<SceneObject>> tiles;
  for (int step = 0; step < 64 && seen.size() < 2; ++step) {
    t.look({12.8f + 25.6f * (step % 8), -12.8f + 25.6f * (step / 8)});
    t.frames(20);
    seen.clear();
    tiles.clear();
    for (auto* e : t.world.findObjectsOfType<enemyBase>())
      if (SceneObject* tile = t.tileOf(e->object())) {
        seen.emplace_back(e);
        tiles[e] = Ref<SceneObject>(tile);
      }
  }
  ASSERT_GE(seen.size(), 2u);
  for (const auto& [tile, n] : t.placedPerTile()) EXPECT_EQ(n, 1) << tile->name();

  // One walks (is carried) far out of its cell; the camera then looks far to the side, so every
  // copy there is hidden.
  enemyBase* wanderer = seen.front().get();
  ASSERT_NE(wanderer, nullptr);
  wanderer->transform().translate({60, 0, 0});
  const Vec3 camAt = t.cam->transform().position();
  t.look({camAt.x + 400, camAt.y});
  t.frames(30);
  for (const Ref<enemyBase>& e : seen) {
    if (!e.alive()) continue;
    SceneObject* tile = tiles[e.get()].get();
    ASSERT_NE(tile, nullptr) << "a creature outlived its tile copy";
    EXPECT_FALSE(e->object().activeInHierarchy()) << "left behind by its hidden tile";
  }

  // Back again: the same creatures return with their copies, none doubled.
  t.look({camAt.x, camAt.y});
  t.frames(30);
  int back = 0;
  for (const Ref<enemyBase>& e : seen)
    if (e.alive() && tiles[e.get()].get() && tiles[e.get()]->activeInHierarchy()) {
      EXPECT_TRUE(e->object().activeInHierarchy());
      ++back;
    }
  EXPECT_GT(back, 0);
  for (const auto& [tile, n] : t.placedPerTile()) EXPECT_EQ(n, 1) << tile->name();

  // Far up the tower: the window slides on and the old rows' copies are destroyed, their
  // creatures with them.
  for (int i = 1; i <= 30; ++i) {
    t.look({camAt.x, camAt.y + 60.0f * i});
    t.frames(10);
  }
  EXPECT_GT(t.gen->destroyedCopies, 0);
  for (const Ref<enemyBase>& e : seen)
    if (!tiles[e.get()].alive()) {
      EXPECT_FALSE(e.alive()) << "a creature outlived its destroyed tile copy";
    }
  for (auto* e : t.world.findObjectsOfType<enemyBase>(true))
    if (!e->tethered && !t.tileOf(e->object())) {
      // Only the templates may stand outside a tile copy.
      EXPECT_FALSE(e->object().activeInHierarchy()) << e->object().name() << " left outside any tile";
    }
  for (const auto& [tile, n] : t.placedPerTile()) EXPECT_EQ(n, 1) << tile->name();
  EXPECT_FALSE(log.contains("names no template"));
}

}  // namespace
}  // namespace spire
