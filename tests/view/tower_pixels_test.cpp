// The tower look on real pixels: a striped wall with depth, drawn flat and then bent by the
// tower's own components, differs toward the edges and stays the same at the bend centre.
#include "platform/render/render_fixture.h"

#include "platform/physics/polygon_collider2d.h"
#include "platform/render/tilemap_renderer.h"
#include "scenes/tower_view.h"
#include "view/create_depth_cubes.h"
#include "view/set_tower_radius.h"
#include "view/update_bend_center.h"

namespace spire::testing {
namespace {

using TowerPixels = RenderScene;

TEST_F(TowerPixels, BendingChangesTheEdgesAndKeepsTheCentre) {
  // A tile layer of red and blue stripes 2 units wide filling the view, with a depth prism
  // behind it, as a streamed tile has.
  SceneObject& wall = world.createObject("wall");
  wall.transform().setPosition({-1, -0.5f, 0});
  auto& tm = wall.addComponent<TilemapRenderer>();
  auto red = solid({1, 0, 0}), blue = solid({0, 0, 1});
  tm.tiles = {Sprite{}, Sprite::fromTexture(red, 4, {0, 0}), Sprite::fromTexture(blue, 4, {0, 0})};
  tm.cellSize = {0.125f, 0.125f};
  tm.resize(16, 4);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 4; ++y) tm.setCell(x, y, 1 + uint32_t(x % 2));
  tm.sharedMaterial = towerSpriteMaterial();
  SceneObject& col = world.createObject("collision 0", &wall);
  col.addComponent<PolygonCollider2D>().setPoints({{0, 0}, {2, 0}, {2, 0.5f}, {0, 0.5f}});
  SceneObject& d = world.createObject("depth", &wall);
  auto& dc = d.addComponent<createDepthCubes>();
  dc.material = towerWallMaterial();
  dc.ChangeMesh();

  auto& tower = world.createObject("tower").addComponent<setTowerRadius>();
  tower.Radius = 1;  // the view's edges turn a full radian away
  tower.enableBending = false;
  camera->object().addComponent<updateBendCenter>();
  frame();
  std::vector<uint8_t> flat = pixels;

  tower.toggleBending();
  frame();
  auto column = [&](const std::vector<uint8_t>& img, int x) {
    int diff = 0;
    for (int y = 0; y < kScreen; ++y) {
      const uint8_t* a = &img[(size_t(y) * kScreen + x) * 4];
      const uint8_t* b = &pixels[(size_t(y) * kScreen + x) * 4];
      diff += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    }
    return diff;
  };
  EXPECT_EQ(column(flat, 32), 0) << "the bend centre";
  EXPECT_EQ(column(flat, 31), 0);
  EXPECT_GT(column(flat, 2), 4) << "the left edge";
  EXPECT_GT(column(flat, 61), 4) << "the right edge";
}

TEST_F(TowerPixels, TheTowerShadersBuildAndTheLightFollowsItsSettings) {
  for (const char* shader : {"Custom/LitWall", "Sprites/Lit", "Custom/Sky", "Sprites/Default", "Standard"})
    EXPECT_TRUE(rs->warmShader(shader)) << shader;

  auto& sr = sprite({1, 1, 1}, {0.5f, 0.5f}, {0, 0, 0});
  sr.transform().setLocalScale({2, 2, 1});  // the whole view
  sr.sharedMaterial = towerSpriteMaterial();
  ShaderGlobals& g = RenderSystem::globals();
  struct Case {
    const char* what;
    Vec4 settings;
    float centre, corner;  // expected brightness
  } cases[] = {
      {"no light in the scene", {0, 0, 0, 0}, 1, 1},
      {"lighting switched off", {0.5f, 0.5f, -950, 0.4f}, 1, 1},
      {"a light at the centre", {0.5f, 0.5f, 0.6f, 0.3f}, 1, 0.5f},
      {"a menu's blackout", {0, 0, 0, 2}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.setVector("_lightingSettings", c.settings);
    frame();
    EXPECT_NEAR(at(32, 32).r, c.centre, 0.06f);
    EXPECT_NEAR(at(1, 1).r, c.corner, 0.06f);
  }
}

}  // namespace
}  // namespace spire::testing
