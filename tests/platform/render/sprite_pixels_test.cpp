// Sprites, tile layers, sorting and batching, checked on the pixels of a 64 x 64 offscreen frame.
#include "render_fixture.h"

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/tilemap_renderer.h"

namespace spire::testing {
namespace {

const Rgba kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0}, kBlack{0, 0, 0};

using SpritePixels = RenderScene;

TEST_F(SpritePixels, PivotPlacesTheSpriteAroundTheObjectOrigin) {
  struct Case {
    Vec2 pivot;
    Vec2i inside, outside;
  } cases[] = {
      {{0, 0}, {48, 48}, {16, 16}},  // bottom-left on the origin: upper-right quadrant
      {{1, 1}, {16, 16}, {48, 48}},  // top-right on the origin: lower-left quadrant
      {{0.5f, 0.5f}, {32, 32}, {4, 4}},
      {{1, 0}, {16, 48}, {48, 48}},
  };
  auto& sr = sprite(kRed);
  for (const Case& c : cases) {
    sr.sprite.pivot = c.pivot;
    frame();
    EXPECT_TRUE(near(at(c.inside.x, c.inside.y), kRed)) << "pivot " << c.pivot.x << "," << c.pivot.y;
    EXPECT_TRUE(near(at(c.outside.x, c.outside.y), kBlack)) << "pivot " << c.pivot.x << "," << c.pivot.y;
  }
}

TEST_F(SpritePixels, OrthographicSizeIsHalfTheViewHeight) {
  sprite(kRed);  // covers 0..1 in x and y
  camera->orthographicSize = 2;  // view -2..2: 16 px per unit
  frame();
  EXPECT_TRUE(near(at(32 + 14, 32 + 14), kRed));
  EXPECT_TRUE(near(at(32 + 18, 32 + 18), kBlack));
  // The conversions agree with what was drawn.
  Vec3 s = camera->worldToScreenPoint({1, 1, 0});
  EXPECT_NEAR(s.x, 48, 0.01);
  EXPECT_NEAR(s.y, 48, 0.01);
}

TEST_F(SpritePixels, RotationAndFlipMoveTheSpriteAboutItsPivot) {
  auto& sr = sprite(kRed);
  sr.transform().setEulerAngles({0, 0, 90});  // upper-right quadrant turns to upper-left
  frame();
  EXPECT_TRUE(near(at(16, 48), kRed));
  EXPECT_TRUE(near(at(48, 48), kBlack));
  sr.flipX = true;  // and mirrored back across the rotated x axis (now vertical): lower-left
  frame();
  EXPECT_TRUE(near(at(16, 16), kRed));
  EXPECT_TRUE(near(at(16, 48), kBlack));
}

TEST_F(SpritePixels, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
  struct Case {
    int layerA, orderA, layerB, orderB;
    float zA, zB;
    Rgba top;
  } cases[] = {
      {0, 0, 0, 1, 0, 0, kBlue},    // higher order on top
      {0, 5, 0, 1, 0, 0, kRed},
      {1, 0, 0, 9, 0, 0, kRed},     // sorting layer beats order
      {0, 0, 0, 0, 0, 1, kRed},     // same order: the nearer one (smaller z) on top
      {0, 0, 0, 0, 1, 0, kBlue},
  };
  auto& a = sprite(kRed, {0.5f, 0.5f});
  auto& b = sprite(kBlue, {0.5f, 0.5f});
  for (const Case& c : cases) {
    a.sortingLayer = c.layerA;
    a.sortingOrder = c.orderA;
    b.sortingLayer = c.layerB;
    b.sortingOrder = c.orderB;
    a.transform().setPosition({0, 0, c.zA});
    b.transform().setPosition({0, 0, c.zB});
    frame();
    EXPECT_TRUE(near(at(32, 32), c.top)) << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
  }
}

TEST_F(SpritePixels, TiledModeRepeatsTheSpriteOverItsSize) {
  // 2 x 2 texture, left column red, right column blue; at 4 ppu a tile is 0.5 units = 16 px.
  auto tex = Texture::fromPixels(2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255});
  tex->filter = FilterMode::Point;
  SceneObject& o = world.createObject("tiled");
  o.transform().setPosition({-1, -1, 0});
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(tex, 4, {0, 0});
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {1.75f, 0.5f};  // three and a half tiles wide, one high
  frame();
  int y = 8;
  for (int tile = 0; tile < 3; ++tile) {
    EXPECT_TRUE(near(at(tile * 16 + 4, y), kRed)) << tile;
    EXPECT_TRUE(near(at(tile * 16 + 12, y), kBlue)) << tile;
  }
  EXPECT_TRUE(near(at(48 + 4, y), kRed));     // the cut last tile keeps its left half
  EXPECT_TRUE(near(at(48 + 12, y), kBlack));  // and nothing past the size
  EXPECT_TRUE(near(at(8, 24), kBlack));       // one tile high
}

TEST_F(SpritePixels, TileLayerPlacesCellsFromTheBottomRowAndHonoursFlips) {
  auto tex = Texture::fromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});  // red | blue
  tex->filter = FilterMode::Point;
  SceneObject& o = world.createObject("layer");
  o.transform().setPosition({-1, -1, 0});
  auto& tm = o.addComponent<TilemapRenderer>();
  Sprite red{tex, {0, 0, 1, 1}, {0, 0}, 1}, whole{tex, {0, 0, 2, 1}, {0, 0}, 2};
  tm.tiles = {Sprite{}, red, whole};
  tm.cellSize = {1, 1};
  tm.resize(2, 2);
  tm.setCell(0, 0, 1);                                  // bottom-left: red
  tm.setCell(1, 1, 2 | TilemapRenderer::kFlipH);        // top-right: blue | red after the flip
  frame();
  EXPECT_TRUE(near(at(16, 16), kRed));
  EXPECT_TRUE(near(at(48, 16), kBlack));
  EXPECT_TRUE(near(at(16, 48), kBlack));
  // The 2:1 tile fills its cell's width and keeps its aspect: the lower half of the cell.
  EXPECT_TRUE(near(at(36, 40), kBlue));
  EXPECT_TRUE(near(at(60, 40), kRed));
  EXPECT_TRUE(near(at(36, 56), kBlack));
}

TEST_F(SpritePixels, SpritesSharingATextureAreOneDrawCall) {
  auto tex = solid(kRed), other = solid(kBlue);
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = world.createObject("s");
    o.transform().setPosition({-1 + i * 0.04f, 0, 0});
    o.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(tex, 40);
  }
  frame();
  EXPECT_EQ(rs->stats().drawCalls, 1);
  EXPECT_EQ(rs->stats().vertices, 200);
  // Interleaving another texture at the same order breaks the batch at each change.
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = world.createObject("t");
    o.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(other, 40);
  }
  frame();
  EXPECT_EQ(rs->stats().drawCalls, 2);
}

TEST_F(SpritePixels, CopiesOfOneTemplateBatchPerLayerAcrossCopies) {
  // Streamed copies of a tile emit their layers copy by copy (ground, detail, ground, detail...)
  // at different depths; after sorting, each layer of all copies is one call, and the layers
  // still cover each other in sorting order.
  auto ground = solid(kRed), detail = solid(kBlue);
  const int copies = 5;
  for (int i = 0; i < copies; ++i) {
    auto& g = world.createObject("ground").addComponent<SpriteRenderer>();
    g.sprite = Sprite::fromTexture(ground, 4, {0, 0});
    g.transform().setPosition({0, 0, i * 0.1f});
    auto& d = world.createObject("detail").addComponent<SpriteRenderer>();
    d.sprite = Sprite::fromTexture(detail, 4, {0, 0});
    d.sortingOrder = 1;
    d.transform().setPosition({0.5f, 0.5f, i * 0.1f});
  }
  frame();
  EXPECT_EQ(rs->stats().drawCalls, 2);
  EXPECT_TRUE(near(at(40, 40), kRed));
  EXPECT_TRUE(near(at(56, 56), kBlue));
  // One ground-textured sprite above the detail: it must not join the ground's call.
  auto& over = world.createObject("over").addComponent<SpriteRenderer>();
  over.sprite = Sprite::fromTexture(ground, 4, {0, 0});
  over.sortingOrder = 2;
  over.transform().setPosition({0.75f, 0.75f, 0});
  frame();
  EXPECT_EQ(rs->stats().drawCalls, 3);
  EXPECT_TRUE(near(at(52, 52), kBlue));
  EXPECT_TRUE(near(at(60, 60), kRed));
}

TEST_F(SpritePixels, LinesTrailsAndParticlesDrawWhereTheirPointsAre) {
  auto& line = world.createObject("line").addComponent<LineRenderer>();
  line.positions = {{-1, 0.5f, 0}, {1, 0.5f, 0}};  // a band across the upper half
  line.startWidth = line.endWidth = 0.25f;
  line.startColor = line.endColor = kRed;
  SceneObject& mover = world.createObject("trail");
  auto& trail = mover.addComponent<TrailRenderer>();
  trail.startWidth = trail.endWidth = 0.25f;
  trail.startColor = trail.endColor = kBlue;
  trail.time = 10;
  for (int i = 0; i <= 10; ++i) {  // sweeps the lower-left quarter's middle row
    mover.transform().setPosition({-1 + i * 0.1f, -0.5f, 0});
    frame();
  }
  SceneObject& fx = world.createObject("fx");
  fx.transform().setPosition({0.5f, -0.5f, 0});
  auto& ps = fx.addComponent<ParticleSystem>();
  ps.startSpeed = 0;
  ps.startSize = 0.5f;
  ps.startColor = kGreen;
  ps.emissionEnabled = false;
  ps.bursts = {{0, 5}};
  ps.texture = solid({1, 1, 1});
  frame();
  EXPECT_TRUE(near(at(32, 48), kRed));
  EXPECT_TRUE(near(at(32, 58), kBlack));
  EXPECT_TRUE(near(at(16, 16), kBlue));
  EXPECT_TRUE(near(at(16, 26), kBlack));
  EXPECT_TRUE(near(at(48, 16), kGreen));
  EXPECT_TRUE(near(at(48, 4), kBlack));
}

TEST_F(SpritePixels, CameraOnlyDrawsLayersInItsCullingMask) {
  auto& sr = sprite(kRed, {0.5f, 0.5f});
  sr.object().setLayer(5);
  camera->cullingMask = ~(1u << 5);
  frame();
  EXPECT_TRUE(near(at(32, 32), kBlack));
  EXPECT_FALSE(sr.isVisible());
  camera->cullingMask = 1u << 5;
  frame();
  EXPECT_TRUE(near(at(32, 32), kRed));
  EXPECT_TRUE(sr.isVisible());
}

TEST_F(SpritePixels, CamerasDrawInDepthOrderWithViewportsAndRenderTextures) {
  sprite(kRed, {0.5f, 0.5f});
  SceneObject& o = world.createObject("second");
  o.transform().setPosition({0, 0, -10});
  auto& second = o.addComponent<Camera>();
  second.orthographicSize = 1;
  second.depth = 1;
  second.backgroundColor = kGreen;
  second.rect = {0.5f, 0, 0.5f, 1};  // right half only, drawn after the main camera
  frame();
  EXPECT_TRUE(near(at(8, 32), kBlack));
  EXPECT_TRUE(near(at(56, 4), kGreen));
  EXPECT_TRUE(near(at(48, 32), kRed));  // its own view centre shows the sprite

  auto target = RenderTexture::create(8, 8);
  second.rect = {0, 0, 1, 1};
  second.targetTexture = target;
  frame();
  EXPECT_TRUE(near(at(56, 4), kBlack));  // no longer on screen
  auto px = target->readPixels();
  ASSERT_EQ(px.size(), 8u * 8 * 4);
  EXPECT_EQ(px[(4 * 8 + 4) * 4 + 0], 255);  // centre red
  EXPECT_EQ(px[0 * 4 + 1], 255);            // corner green
}

}  // namespace
}  // namespace spire::testing

namespace spire::testing {
namespace {

// The bend is shared by every world shader through an include; a sprite must wrap with it.
TEST_F(SpritePixels, BendingGlobalsWrapSpritesAroundTheCylinder) {
  sprite(Rgba(1, 0, 0, 1), {0.5f, 0.5f}, {0.5f, 0, 0});  // covers x 0..1
  frame();
  EXPECT_GT(at(61, 32).r, 0.9f);  // x = 0.92, inside the flat sprite
  EXPECT_GT(at(41, 32).r, 0.9f);

  RenderSystem::globals().setInt("_EnableBending", 1);
  RenderSystem::globals().setFloat("_Radius", 1);
  RenderSystem::globals().setFloat("_BendCenter", 0);
  frame();
  // The right edge turns away: x = 1 lands at sin(1) = 0.84, so x = 0.92 is now empty.
  EXPECT_LT(at(61, 32).r, 0.1f);
  EXPECT_GT(at(41, 32).r, 0.9f);
}

}  // namespace
}  // namespace spire::testing
