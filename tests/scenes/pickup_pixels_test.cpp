// What the tower's pickups and hazards look like on a phone and a desktop screen: each kind the
// generator stands on a big-treasure spot is drawn at its art's own size (a whole number of screen
// pixels per art pixel, the scale the level's camera picks), however large the tile it stands in,
// and the hero at the same scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "generation/big_treasure_location.h"
#include "generation/level_generator.h"
#include "generation/treasure_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "scenes/scene_list.h"
#include "screen_window.h"
#include "view/camera_controller.h"

namespace spire {
namespace {

constexpr int kProbeLayer = 31;  // only the probe camera draws it

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int width() const { return x1 < x0 ? 0 : x1 - x0 + 1; }
  int height() const { return y1 < y0 ? 0 : y1 - y0 + 1; }
  void add(int x, int y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
};

// The opaque pixels of a sprite's rect in its sheet.
Box artBox(const Sprite& s) {
  Box b;
  const Texture& t = *s.texture;
  for (int y = int(s.rect.y); y < int(s.rect.y + s.rect.height); ++y)
    for (int x = int(s.rect.x); x < int(s.rect.x + s.rect.width); ++x)
      if (t.pixels()[(size_t(y) * t.width() + x) * 4 + 3] > 0) b.add(x, y);
  return b;
}

void setLayer(SceneObject& o, int layer) {
  o.setLayer(layer);
  for (const auto& c : o.children()) setLayer(*c, layer);
}

TEST(PickupPixels, PickupsSpikesAndTheHeroAreDrawnAtTheirArtsSizeOnEachScreen) {
  if (!testing::phoneWindow()) GTEST_SKIP() << "no offscreen GL context can be created here";
  struct Screen {
    const char* settings;
    int w, h, scale;  // screen pixels per art pixel the camera should pick
  } screens[] = {{"portrait", 540, 960, 2}, {"landscape", 1280, 720, 2}, {"portrait", 1080, 2340, 4},
                 {"landscape", 2340, 1080, 3}};
  for (const Screen& sc : screens) {
    SCOPED_TRACE(::testing::Message() << sc.settings << " " << sc.w << " x " << sc.h);
    auto registry = std::make_shared<SceneRegistry>();
    registerGameScenes(*registry);
    World world(registry);
    RenderSystem::globals().clear();
    auto& rs = world.getOrAddSystem<RenderSystem>();
    ASSERT_TRUE(rs.attachGL());
    world.random().reseed(5);
    world.loadSceneNow("tower0");
    world.frame(1.0f / 60);
    levelGenerator* gen = levelGenerator::self.get();
    cameraController* rig = cameraController::self.get();
    ASSERT_TRUE(gen && rig);
    treasureGenerator* treasure = gen->treasure.get();
    ASSERT_TRUE(treasure);
    rig->changeCameraSettings(sc.settings);

    // A probe camera like the level's, drawing only the probe layer onto a screen of this size.
    // It stands where the level's camera stands, so the tower's bending treats both alike.
    const Vec3 eye = rig->transform().position();
    SceneObject& probe = world.createObject("probe camera");
    probe.transform().setPosition(eye);
    Camera& cam = probe.addComponent<Camera>();
    cam.orthographic = true;
    cam.cullingMask = 1u << kProbeLayer;
    cam.backgroundColor = Rgba(0, 0, 0, 0);
    cam.targetTexture = RenderTexture::create(sc.w, sc.h);
    cam.orthographicSize = pixelExactOrthographicSize(rig->currentSettings, sc.w, sc.h);
    EXPECT_EQ(pixelScaleFor(rig->currentSettings, sc.w, sc.h), sc.scale);

    // A tile as the generator streams it: at the map scale, its spot a child.
    SceneObject& tile = world.createObject("tile");
    tile.transform().setPosition({eye.x, eye.y, 0});
    tile.transform().setLocalScale({gen->mapScale, gen->mapScale, 1});
    SceneObject& spot = world.createObject("spot", &tile);
    spot.addComponent<bigTreasureLocation>();

    auto drawnBox = [&](SceneObject& shown) {
      setLayer(shown, kProbeLayer);
      world.frame(1.0f / 60);
      std::vector<uint8_t> px = cam.targetTexture->readPixels();
      Box b;
      for (int y = 0; y < sc.h; ++y)
        for (int x = 0; x < sc.w; ++x)
          if (px[(size_t(y) * sc.w + x) * 4 + 3] > 0) b.add(x, y);
      return b;
    };

    const std::vector<treasureGenerator::bigTreasure> kinds = treasure->bigTreasures;
    for (const auto& kind : kinds) {
      SceneObject* tmpl = kind.templateObject.get();
      ASSERT_TRUE(tmpl);
      SCOPED_TRACE(tmpl->name());
      // Only this kind, and it is due on every floor.
      treasure->bigTreasures = {{kind.templateObject, {-1, 0}, 0}};
      treasure->placeBigTreasure(tile.transform(), 1);
      ASSERT_EQ(spot.children().size(), 1u);
      SceneObject& copy = *spot.children()[0];
      SpriteRenderer* sr = copy.getComponentInChildren<SpriteRenderer>();
      ASSERT_TRUE(sr);
      const Box art = artBox(sr->sprite);
      const Box drawn = drawnBox(copy);
      EXPECT_NEAR(drawn.width(), art.width() * sc.scale, 1);
      EXPECT_NEAR(drawn.height(), art.height() * sc.scale, 1);
      world.destroyImmediate(copy);
    }
    treasure->bigTreasures = kinds;

    // The hero's frame as its animator shows it, at the hero's own scale.
    SceneObject* player = world.findWithTag("Player");
    ASSERT_TRUE(player);
    SpriteRenderer* hero = player->getComponentInChildren<SpriteRenderer>();
    ASSERT_TRUE(hero && hero->sprite.texture);
    SceneObject& twin = world.createObject("hero twin");
    twin.transform().setPosition({eye.x, eye.y, 0});
    twin.transform().setLocalScale(hero->transform().lossyScale());
    twin.addComponent<SpriteRenderer>().sprite = hero->sprite;
    const Box art = artBox(hero->sprite);
    const Box drawn = drawnBox(twin);
    EXPECT_NEAR(drawn.width(), art.width() * sc.scale, 1);
    EXPECT_NEAR(drawn.height(), art.height() * sc.scale, 1);
    rs.detachGL();
  }
  RenderSystem::globals().clear();
}

}  // namespace
}  // namespace spire
