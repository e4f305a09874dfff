// Materials, global shader parameters, meshes, the post-processing stack, text and screenshots.
#include "render_fixture.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/post_effect.h"
#include "platform/render/text.h"

namespace spire::testing {
namespace {

const Rgba kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0}, kBlack{0, 0, 0}, kWhite{1, 1, 1};

using MaterialPixels = RenderScene;

TEST_F(MaterialPixels, OwnMaterialCopyChangesOnlyThatRenderer) {
  auto shared = Material::create("Sprites/Default");
  auto& left = sprite(kWhite, {1, 0.5f});
  auto& right = sprite(kWhite, {0, 0.5f});
  left.sharedMaterial = right.sharedMaterial = shared;
  right.material().setColor("_Color", kGreen);  // copy made here
  frame();
  EXPECT_TRUE(near(at(16, 32), kWhite));
  EXPECT_TRUE(near(at(48, 32), kGreen));
  EXPECT_FALSE(shared->has("_Color"));
  shared->setColor("_Color", kBlue);  // still reaches the renderer that shares it
  frame();
  EXPECT_TRUE(near(at(16, 32), kBlue));
  EXPECT_TRUE(near(at(48, 32), kGreen));
}

// A unit quad mesh facing the camera.
std::shared_ptr<Mesh> quadMesh() {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->setTriangles({0, 2, 1, 0, 3, 2});  // wound so the normal faces -z, toward the camera
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

TEST_F(MaterialPixels, LitMeshReadsTheGlobalLightDirection) {
  SceneObject& o = world.createObject("mesh");
  o.addComponent<MeshFilter>().sharedMesh = quadMesh();
  auto& mr = o.addComponent<MeshRenderer>();
  mr.materialAt(0).setColor("_Color", kWhite);
  EXPECT_NEAR(o.getComponent<MeshFilter>()->sharedMesh->normals[0].z, -1, 1e-5);
  RenderSystem::globals().setVector("_lightDir", {0, 0, -1, 0});  // straight at the face
  frame();
  Rgba lit = at(32, 32);
  RenderSystem::globals().setVector("_lightDir", {0, 0, 1, 0});   // from behind
  frame();
  Rgba unlit = at(32, 32);
  EXPECT_TRUE(near(lit, kWhite));
  EXPECT_LT(unlit.r, 0.4f);
  EXPECT_GT(unlit.r, 0.2f);  // the ambient part stays
}

TEST_F(MaterialPixels, SmallMeshesSharingAMaterialAreOneCallAndKeepTheirPlaceAndFacing) {
  // Like the walls' backing quads: one quad per copy, each at its own place. The lower-right one
  // is turned over, so its normal faces away from the light and it stays at the ambient part.
  auto mesh = quadMesh();
  auto shared = Material::create("Standard");
  shared->setColor("_Color", kWhite);
  struct Copy {
    Vec3 at;
    float turnX;
    Vec2i pixel;
    bool lit;
  } copies[] = {
      {{-0.5f, 0.5f, 0}, 0, {16, 48}, true},
      {{0.5f, 0.5f, 0}, 0, {48, 48}, true},
      {{-0.5f, -0.5f, 0}, 0, {16, 16}, true},
      {{0.5f, -0.5f, 0}, 180, {48, 16}, false},
  };
  for (const Copy& c : copies) {
    SceneObject& o = world.createObject("back");
    o.transform().setPosition(c.at);
    o.transform().setEulerAngles({c.turnX, 0, 0});
    o.addComponent<MeshFilter>().sharedMesh = mesh;
    o.addComponent<MeshRenderer>().sharedMaterial = shared;
  }
  RenderSystem::globals().setVector("_lightDir", {0, 0, -1, 0});
  frame();
  EXPECT_EQ(rs->stats().drawCalls, 1);
  for (const Copy& c : copies) {
    SCOPED_TRACE(::testing::Message() << "quad at " << c.at.x << "," << c.at.y);
    Rgba p = at(c.pixel.x, c.pixel.y);
    if (c.lit) {
      EXPECT_TRUE(near(p, kWhite));
    } else {
      EXPECT_LT(p.r, 0.4f);
      EXPECT_GT(p.r, 0.2f);
    }
  }
}

TEST_F(MaterialPixels, MaterialParameterBeatsTheGlobalOfTheSameName) {
  auto& sr = sprite(kWhite, {0.5f, 0.5f});
  RenderSystem::globals().setColor("_Color", kBlue);
  frame();
  EXPECT_TRUE(near(at(32, 32), kBlue));
  sr.material().setColor("_Color", kRed);
  frame();
  EXPECT_TRUE(near(at(32, 32), kRed));
}

struct Grayscale : PostEffectOf<Grayscale> {
  float blend = 1;
  int prepared = 0;
  Grayscale() : PostEffectOf("Hidden/Custom/Grayscale") {}
  bool prepare(const Camera&, World&) override {
    ++prepared;
    sheet.setFloat("_Blend", blend);
    return true;
  }
};

TEST_F(MaterialPixels, PostEffectsRunInStackOrder) {
  sprite(kRed, {0.5f, 0.5f});
  auto& grey = camera->addPostEffect<Grayscale>();
  frame();
  EXPECT_EQ(grey.prepared, 1);
  Rgba g = at(32, 32);
  EXPECT_NEAR(g.r, 0.2126f, 0.03f);
  EXPECT_NEAR(g.g, g.r, 0.01f);
  EXPECT_TRUE(near(at(2, 2), kBlack));

  // A closed wipe after the grey: everything becomes the global transition colour.
  auto& wipe = camera->addPostEffect<PostEffect>("Hidden/CircleTransition");
  wipe.sheet.setInt("render", 1);
  wipe.sheet.setFloat("_Radius", 0);
  RenderSystem::globals().setColor("_transitionColor", kBlue);
  frame();
  EXPECT_TRUE(near(at(32, 32), kBlue));
  EXPECT_TRUE(near(at(2, 60), kBlue));
  // "render" 0 lets the picture through.
  wipe.sheet.setInt("render", 0);
  frame();
  EXPECT_NEAR(at(32, 32).r, 0.2126f, 0.03f);
  // A disabled effect is skipped altogether.
  grey.enabled = false;
  frame();
  EXPECT_TRUE(near(at(32, 32), kRed));
  EXPECT_EQ(grey.prepared, 3);
}

// Effects that read only their own pixel are drawn as one pass, each with its own parameters
// (both stages here have a "_Blend"); an effect not marked per pixel splits the run.
TEST_F(MaterialPixels, PerPixelEffectsInARowAreOnePassWithTheirOwnParameters) {
  sprite(kRed, {0.5f, 0.5f});
  auto& a = camera->addPostEffect<Grayscale>();
  frame();
  const int onePass = rs->stats().drawCalls;
  auto& b = camera->addPostEffect<Grayscale>();
  a.blend = 0.5f;  // halfway to grey, then left as it is
  b.blend = 0;
  frame();
  EXPECT_EQ(rs->stats().drawCalls, onePass);
  EXPECT_EQ(rs->stats().postEffects, 2);
  const float l = 0.2126f;
  Rgba half = at(32, 32);
  EXPECT_NEAR(half.r, 0.5f + 0.5f * l, 0.03f);
  EXPECT_NEAR(half.g, 0.5f * l, 0.03f);
  a.blend = 0;  // the other way round: only the second greys
  b.blend = 1;
  frame();
  EXPECT_NEAR(at(32, 32).r, l, 0.03f);
  EXPECT_NEAR(at(32, 32).g, l, 0.03f);

  // A wipe between them (not marked per pixel) leaves a pass on each side of it: three in all.
  camera->postEffects.insert(camera->postEffects.begin() + 1, std::make_shared<PostEffect>("Hidden/CircleTransition"));
  camera->postEffects[1]->sheet.setInt("render", 0);
  frame();
  EXPECT_EQ(rs->stats().drawCalls, onePass + 2);
  EXPECT_NEAR(at(32, 32).r, l, 0.03f);
}

TEST_F(MaterialPixels, MissingOrUnsafeShaderIsLoggedAndDrawnAsAStandIn) {
  LogCapture log;
  auto& sr = sprite(kWhite, {0.5f, 0.5f});
  sr.material().shader = "../../etc/passwd";
  frame();
  EXPECT_TRUE(log.contains("not a plain relative name"));
  EXPECT_TRUE(near(at(32, 32), {1, 0, 1}));
  sr.material().shader = "No/Such/Shader";
  frame();
  frame();
  EXPECT_EQ(log.count("No/Such/Shader"), 1u);  // logged once
}

TEST_F(MaterialPixels, ScreenAndWorldTextDrawWhereAsked) {
  if (!text::fontAvailable()) GTEST_SKIP() << "bundled font missing";
  SceneObject& o = world.createObject("label");
  auto& t = o.addComponent<Text>();
  t.text = "<b>##</b>";
  t.fontSize = 20;
  t.space = TextSpace::Screen;
  t.alignment = TextAnchor::LowerLeft;
  o.transform().setPosition({4, 4, 0});  // lower-left corner of the text, in pixels
  frame();
  auto litIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y).r > 0.5f;
    return n;
  };
  EXPECT_GT(litIn(4, 4, 32, 28), 20);
  EXPECT_EQ(litIn(36, 0, 64, 64), 0);
  EXPECT_EQ(litIn(0, 32, 64, 64), 0);

  // The same text in world space at the upper-right, 32 px per unit and 100 text px per unit.
  t.space = TextSpace::World;
  t.alignment = TextAnchor::MiddleCenter;
  t.pixelsPerUnit = 20;  // 20 px text = 1 unit = 32 screen px tall
  t.color = kGreen;
  o.transform().setPosition({0.5f, 0.5f, 0});
  frame();
  EXPECT_EQ(litIn(0, 0, 32, 32), 0);
  int green = 0;
  for (int y = 32; y < 64; ++y)
    for (int x = 32; x < 64; ++x) green += at(x, y).g > 0.5f;
  EXPECT_GT(green, 20);
}

TEST_F(MaterialPixels, ScreenQuadsFillFromTheirOriginAndDrawOverCameras) {
  sprite(kRed, {0.5f, 0.5f});
  auto icon = Sprite::fromTexture(solid(kBlue), 4);
  rs->drawScreenQuad({.rect = {0, 0, 64, 16}, .sprite = &icon, .fillAmount = 0.25f});
  rs->drawScreenQuad({.rect = {0, 48, 64, 16}, .color = kGreen, .fillAmount = 0.5f, .fillFromEnd = true});
  rs->drawScreenQuad({.rect = {28, 28, 8, 8}, .color = kWhite});
  frame();
  EXPECT_TRUE(near(at(8, 8), kBlue));
  EXPECT_TRUE(near(at(24, 8), kBlack));
  EXPECT_TRUE(near(at(56, 56), kGreen));
  EXPECT_TRUE(near(at(8, 56), kBlack));
  EXPECT_TRUE(near(at(32, 32), kWhite));
  EXPECT_TRUE(near(at(26, 32), kRed));
  frame();  // the overlay is per frame
  EXPECT_TRUE(near(at(8, 8), kBlack));
}

TEST_F(MaterialPixels, ScreenshotWritesThePictureAsPng) {
  sprite(kRed, {0, 0});
  frame();
  auto path = (std::filesystem::temp_directory_path() / "spire_render_shot.png").string();
  ASSERT_TRUE(captureScreenshot(world, path));
  auto png = Texture::load(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), kScreen);
  EXPECT_TRUE(near(png->getPixel(48, 16), kRed));  // image rows count from the top
  EXPECT_TRUE(near(png->getPixel(16, 48), kBlack));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace spire::testing
