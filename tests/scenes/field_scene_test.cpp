// "field0-0" headless: the portals follow the seed whatever the streaming order, decorations sit
// inside their tile's solid shape, and the field's small companions leave what they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/side_level_entrance.h"
#include "generation/cloud_spawner.h"
#include "generation/facade_decoration_generator.h"
#include "generation/field_generator.h"
#include "generation/item_spawner.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "platform/render/camera.h"
#include "scenes/scene_list.h"
#include "view/camera_controller.h"

namespace spire {
namespace {

struct FieldRun {
  LogCapture log;
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world;
  // startAtTop: the camera stands at the field's top before the first frame, so the streaming
  // meets the cells in another order.
  FieldRun(int seed, bool startAtTop) {
    registerGameScenes(*registry);
    world = std::make_unique<World>(registry);
    world->random().reseed(seed);
    world->loadSceneNow("field0-0");
    if (auto* rig = cameraController::self.get()) rig->setEnabled(false);
    if (SceneObject* p = world->findWithTag("Player")) p->setActive(false);
    if (startAtTop) moveCamera(400);
    world->frame(1.0f / 60);
  }
  fieldGenerator& gen() { return *world->findObjectsOfType<fieldGenerator>().front(); }
  void moveCamera(float y, float x = 14) {
    Camera* cam = Camera::main(*world);
    const Vec3 p = cam->transform().position();
    cam->transform().setPosition({x, y, p.z});
  }
  // Sweeps the camera over the whole field, row by row, so every cell streams in.
  void sweep(bool down) {
    for (int i = 0; i <= 30; ++i)
      for (float x : {20.0f, 100.0f, 180.0f}) {
        moveCamera(down ? 420 - i * 15.0f : -30 + i * 15.0f, down ? 200 - x : x);
        // Eight physics steps: the streaming visits one of eight rows around the camera a step.
        for (int k = 0; k < 10; ++k) world->frame(1.0f / 60);
      }
  }
  using portal = std::tuple<std::string, int, int>;
  std::vector<portal> spawned() {
    std::vector<portal> out;
    for (sideLevelEntrance* e : world->findObjectsOfType<sideLevelEntrance>(true)) {
      if (e->levelName.empty()) continue;  // the template
      const Vec3 p = e->transform().position();
      out.emplace_back(e->levelName, int(std::lround(p.x * 10)), int(std::lround(p.y * 10)));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST(FieldScene, SameSeedSamePortalsWhateverTheStreamingOrder) {
  for (int seed : {3, 8}) {
    SCOPED_TRACE(seed);
    FieldRun up(seed, false), down(seed, true);
    up.sweep(false);
    down.sweep(true);
    const auto& a = up.gen().plan.markers;
    const auto& b = down.gen().plan.markers;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].cell, b[i].cell);
      EXPECT_EQ(a[i].level, b[i].level);
    }
    EXPECT_GE(up.gen().plan.portalCount(), 1);
    EXPECT_EQ(up.spawned(), down.spawned());
    EXPECT_EQ(up.spawned().size(), size_t(up.gen().plan.portalCount()));
  }
}

// Every live decoration's box, tested on a dense grid in the world against its tile's collider.
void checkDecorations(World& world, int& checked, int& mirrored) {
  for (BoxCollider2D* box : world.findObjectsOfType<BoxCollider2D>(true)) {
    SceneObject& d = box->object();
    if (!d.activeInHierarchy()) continue;
    if (box->enabled() || !d.activeInHierarchy()) continue;  // decorations carry a disabled box
    auto* col = d.parent() ? d.parent()->getComponent<CompositeCollider2D>() : nullptr;
    if (!col) continue;
    ++checked;
    if (d.transform().lossyScale().x < 0) ++mirrored;
    // A dense grid over the decoration's box, in the world: all of it inside the tile's solid.
    const Vec3 c = d.transform().position();
    const Vec3 s = d.transform().lossyScale();
    const Vec2 size{box->size().x * std::abs(s.x), box->size().y * std::abs(s.y)};
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) {
        const Vec2 p{c.x - size.x / 2 + size.x * i / 6.0f * 0.999f + size.x * 0.0005f,
                     c.y - size.y / 2 + size.y * j / 6.0f * 0.999f + size.y * 0.0005f};
        bool inside = false;
        for (Collider2D* hit : physics2D::overlapPointAll(world, p))
          if (hit == col) inside = true;
        EXPECT_TRUE(inside) << d.name() << " at (" << p.x << ", " << p.y << ")";
      }
  }
}

TEST(FieldScene, DecorationsLieInsideTheirTilesSolidShape) {
  int checked = 0, mirrored = 0;
  for (int seed : {2, 5, 9}) {
    SCOPED_TRACE(seed);
    FieldRun run(seed, false);
    for (int i = 0; i <= 12; ++i)
      for (float x : {20.0f, 100.0f, 180.0f}) {
        run.moveCamera(-30 + i * 35.0f, x);
        for (int k = 0; k < 8; ++k) run.world->frame(1.0f / 60);
        checkDecorations(*run.world, checked, mirrored);
      }
    ASSERT_NE(run.gen().facade.get(), nullptr);
    EXPECT_GT(run.gen().facade->placedCount, 0);
  }
  EXPECT_GT(checked, 0);
  EXPECT_GT(mirrored, 0) << "some decorations should sit on mirrored tiles";
}

TEST(FieldParts, ItemSpawnerLeavesOnlyItsItemAndCloudsFillTheRing) {
  LogCapture log;
  World world;
  Scene& scene = world.createScene("s");
  SceneObject& holder = scene.createObject("templates");
  holder.setActive(false);
  SceneObject& item = scene.createObject("heart", &holder);
  SceneObject& cloud = scene.createObject("cloud", &holder);
  SceneObject& parent = scene.createObject("tile");
  SceneObject& spawnerObj = scene.createObject("spawner", &parent);
  spawnerObj.transform().setLocalPosition({2, 3, 0});
  auto& spawner = spawnerObj.addComponent<itemSpawner>();
  spawner.item = Ref<SceneObject>(item);
  spawner.offset = {0, 1, 0};
  SceneObject& ring = scene.createObject("clouds");
  ring.transform().setPosition({10, 0, 0});
  scene.createObject("leftover", &ring);
  auto& cs = ring.addComponent<cloudSpawner>();
  cs.cloudTemplate = Ref<SceneObject>(cloud);
  cs.amountBig = 30;
  cs.amountSmall = 20;
  cs.spawnRadius = {5, 9};
  cs.height = 4;
  world.frame(0.02f);
  world.frame(0.02f);

  ASSERT_EQ(parent.children().size(), 1u);
  SceneObject& placed = *parent.children().front();
  EXPECT_EQ(placed.name(), "heart");
  EXPECT_NEAR(placed.transform().localPosition().y, 4, 1e-5f);
  EXPECT_EQ(world.find("spawner"), nullptr);

  ASSERT_EQ(ring.children().size(), 50u);  // the leftover child went first
  for (size_t i = 0; i < ring.children().size(); ++i) {
    const Vec3 p = ring.children()[i]->transform().localPosition();
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_GE(r, 5 - 1e-3f);
    EXPECT_LE(r, 9 + 1e-3f);
    // Big clouds within +-height/2; small ones pushed up to twice that.
    EXPECT_LE(std::abs(p.y), i < 30 ? 2 + 1e-4f : 4 + 1e-4f);
  }
}

}  // namespace
}  // namespace spire
