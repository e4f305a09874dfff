/*
 * Draws small flat-coloured scenes through one post effect at a time and compares single pixels
 * with values or bounds worked out by hand. The pixel tests lay rectangles with rect(), add the
 * effect to the fixture's camera, change its settings and call frame() before reading at(),
 * because a setting shows only in a picture drawn after it. The rectangles share a running sorting
 * order, so the order of the rect() calls decides what covers what. Packed edge settings and
 * default values are checked on plain settings objects, with no picture drawn.
 */
#include <gtest/gtest.h>

#include "effects/br2x.h"
#include "effects/desaturate_edges.h"
#include "effects/grayscale.h"
#include "effects/paper_effect.h"
#include "effects/paper_effect_lite.h"
#include "effects/technicolor.h"
#include "platform/render/render_fixture.h"

namespace spire {
namespace {

using testing::kScreen;
using testing::near;

// gtest builds a new fixture object for each test, so the camera's effects and the sorting order
// never carry over from one test to the next.
class ScreenEffects : public testing::RenderScene {
 protected:
  // A rectangle of colour c covering screen pixels [x0, x1) x [y0, y1).
  void rect(Rgba c, int x0, int y0, int x1, int y1) {
    SceneObject& o = world.createObject("rect");
    // 32 screen pixels make one world unit and pixel 0 lies at -1. The pivot {0, 0} puts the
    // sprite's lower-left corner at this position, so the scale alone sets the far edge: pixels 28
    // to 36 give position -0.125 and scale 0.25, ending at 0.125.
    o.transform().setPosition({-1 + x0 / 32.0f, -1 + y0 / 32.0f, 0});
    o.transform().setLocalScale({(x1 - x0) / 32.0f, (y1 - y0) / 32.0f, 1});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::fromTexture(solid(c), 4, {0, 0});
    sr.sortingOrder = order++;  // later rectangles on top
  }
  int order = 0;
};

TEST_F(ScreenEffects, GrayscaleBlendsTowardLuminance) {
  rect({1, 0.5f, 0.25f, 1}, 0, 0, kScreen, kScreen);
  auto& g = camera->addPostEffect<GrayscaleRenderer>();
  struct Case { float blend; Rgba want; } cases[] = {
      // luminance of (1, 0.5, 0.25) with Rec. 709 weights: 0.2127 + 0.3576 + 0.0180 = 0.588
      {0, {1, 0.5f, 0.25f, 1}}, {1, {0.588f, 0.588f, 0.588f, 1}}, {0.5f, {0.794f, 0.544f, 0.419f, 1}}};
  // The same renderer is reused, so each pass also shows that a changed setting takes effect on
  // the next frame. At blend 0.5 each channel lies halfway to the luminance: red (1 + 0.588) / 2 =
  // 0.794.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    g.settings.blend = c.blend;
    frame();
    EXPECT_TRUE(near(at(32, 32), c.want));
  }
  // A profile's overridden value wins over the settings; one that does not override leaves them.
  g.settings.blend = 0;
  auto keep = std::make_shared<Grayscale>();
  keep->blend = 1;  // not marked as overriding
  g.profiles = {keep};
  frame();
  EXPECT_TRUE(near(at(32, 32), {1, 0.5f, 0.25f, 1}));
  auto grey = std::make_shared<Grayscale>();
  grey->blend = PostParameter<float>::overriding(1);
  // The non-overriding profile stays in the list, so its plain 1 must neither count by itself nor
  // block the overriding one after it.
  g.profiles = {keep, grey};
  frame();
  Rgba p = at(32, 32);
  EXPECT_NEAR(p.r, p.g, 0.01f);
  EXPECT_NEAR(p.g, p.b, 0.01f);
}

TEST_F(ScreenEffects, TechnicolorDarkensEachChannelByAnotherOnesNegative) {
  rect({1, 0.5f, 0.25f, 1}, 0, 0, kScreen, kScreen);
  auto& t = camera->addPostEffect<TechnicolorRenderer>();
  t.settings.techniAmount = 0;
  frame();
  EXPECT_TRUE(near(at(10, 10), {1, 0.5f, 0.25f, 1}));
  // Negative (0, 0.5, 0.75), balance 0.5: red loses 0.5 x green's negative (x0.75), green and blue
  // lose red's negative (0): (0.75, 0.5, 0.25).
  t.settings.techniAmount = 1;
  frame();
  EXPECT_TRUE(near(at(10, 10), {0.75f, 0.5f, 0.25f, 1}));
}

// The defaults pack to radius 0.5 x 3 = 1.5 and smoothness 0.2 x 5 = 1; the flag becomes 0 or 1 in
// the last component. With radius 0.2 the first component is 0.6.
TEST_F(ScreenEffects, DesaturateEdgesPacksItsShapeAndGreysOnlyTheEdges) {
  desaturateEdges d;
  Vec4 v = d.packedSettings();
  EXPECT_EQ(v, (Vec4{1.5f, 1.0f, 1.0f, 0.0f})) << "(radius x 3, smoothness x 5, roundness, rounded)";
  d.rounded = true;
  d.radius = 0.2f;
  EXPECT_EQ(d.packedSettings(), (Vec4{0.6f, 1.0f, 1.0f, 1.0f}));

  rect({1, 0, 0, 1}, 0, 0, kScreen, kScreen);
  // The renderer has its own settings; the changes made to d above do not reach it.
  auto& r = camera->addPostEffect<desaturateRenderer>();
  r.settings.radius = 0.3f;
  r.settings.smoothness = 0.05f;
  frame();
  EXPECT_TRUE(near(at(32, 32), {1, 0, 0, 1})) << "the centre keeps its colour";
  Rgba corner = at(1, 1);
  // Pure red has no green at all, so a fall in red together with a rise in green can only come
  // from mixing toward grey.
  EXPECT_LT(corner.r, 0.6f) << "the corner is drained toward grey";
  EXPECT_GT(corner.g, 0.1f);
}

TEST_F(ScreenEffects, PaperMultipliesThePictureByItsPaper) {
  rect({0.8f, 0.8f, 0.8f, 1}, 0, 0, kScreen, kScreen);
  auto& p = camera->addPostEffect<paperEffectLiteRenderer>();
  p.settings.paperTexture = solid({0.5f, 0.5f, 0.5f, 1});
  p.settings.Opacity = 0;
  frame();
  EXPECT_TRUE(near(at(20, 20), {0.8f, 0.8f, 0.8f, 1})) << "opacity 0 leaves the picture";
  // Opacity 1, value 0: picture x paper (0.5) x grain (0.9..1).
  p.settings.Opacity = 1;
  p.settings.value = 0;
  frame();
  // The grain differs from pixel to pixel, so three spread points are held to a range instead of
  // one value: 0.8 x 0.5 x 0.9 = 0.36 up to 0.40, each widened by 0.02.
  for (auto [x, y] : {std::pair{5, 5}, {20, 40}, {50, 12}}) {
    Rgba c = at(x, y);
    EXPECT_GE(c.r, 0.8f * 0.5f * 0.9f - 0.02f);
    EXPECT_LE(c.r, 0.8f * 0.5f + 0.02f);
  }
  // "_Value" lifts the paper toward white: value 1 halves the darkening.
  p.settings.value = 1;
  frame();
  // 0.55 is well above 0.42, the highest result accepted at value 0, so grain alone cannot pass
  // for the lift.
  EXPECT_GT(at(20, 40).r, 0.55f);
}

TEST_F(ScreenEffects, PaperBloomBrightensAroundBrightAreas) {
  rect({0.2f, 0.2f, 0.2f, 1}, 0, 0, kScreen, kScreen);
  rect({1, 1, 1, 1}, 28, 28, 36, 36);
  auto& p = camera->addPostEffect<paperEffectRenderer>();
  // Opacity 0 takes the paper out of the picture, so the difference between the two frames is the
  // bloom alone.
  p.settings.Opacity = 0;
  p.settings.bloomRadius = 6;
  p.settings.bloomOpacity = 0;
  frame();
  float plain = at(32, 40).r;
  p.settings.bloomOpacity = 1;
  frame();
  EXPECT_GT(at(32, 40).r, plain + 0.05f) << "a pixel 6 px from the white square picks up its glow";
  // (4, 4) is 24 pixels from the square on both axes, far outside the bloom radius of 6.
  EXPECT_TRUE(near(at(4, 4), {0.2f, 0.2f, 0.2f, 1})) << "far from it nothing changes";
}

TEST_F(ScreenEffects, Br2xTurnsStaircasesIntoDiagonalsAndKeepsDetails) {
  // Art pixels are 2 x 2 screen pixels. Art cell (10, 10) is black with white above and to the
  // left: its top-left quarter becomes white. The lone white cell (20, 20) stays as it is.
  rect(Rgba::black(), 0, 0, kScreen, kScreen);
  rect(Rgba::white(), 20, 22, 22, 24);  // above (10, 10)
  rect(Rgba::white(), 18, 20, 20, 22);  // left of (10, 10)
  rect(Rgba::white(), 40, 40, 42, 42);  // (20, 20)
  auto& b = camera->addPostEffect<BR2xRenderer>();
  b.settings.Size = 0;
  frame();
  EXPECT_TRUE(near(at(20, 21), Rgba::black())) << "size 0 leaves the picture";
  b.settings.Size = 1;
  frame();
  // Art cell (10, 10) covers screen pixels 20 and 21 on both axes, and y grows upward, so its
  // top-left quarter is (20, 21). The other pixels checked in the cell, (21, 20) and (21, 21),
  // must stay black.
  EXPECT_TRUE(near(at(20, 21), Rgba::white())) << "the corner between the two white neighbours fills";
  EXPECT_TRUE(near(at(21, 20), Rgba::black()));
  EXPECT_TRUE(near(at(21, 21), Rgba::black()));
  EXPECT_TRUE(near(at(40, 40), Rgba::white()));
  EXPECT_TRUE(near(at(41, 41), Rgba::white()));
  EXPECT_TRUE(near(at(50, 10), Rgba::black()));
}

TEST(ScreenEffectSettings, DefaultsAsCreated) {
  paperEffect p;
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  EXPECT_FLOAT_EQ(p.bloomRadius, 20);
  EXPECT_FLOAT_EQ(p.bloomOpacity, 0.5f);
  EXPECT_EQ(p.filter.value, (Vec4{0, 0, 0, 0}));
  Technicolor t;
  EXPECT_EQ(t.techniPower.value, 0);
  EXPECT_FLOAT_EQ(t.blueNegativeAmount, 0.5f);
  desaturateEdges d;
  EXPECT_FLOAT_EQ(d.smoothness, 0.2f);
  EXPECT_FALSE(d.rounded.value);
  EXPECT_FLOAT_EQ(BR2x{}.Size, 0.5f);
  EXPECT_FLOAT_EQ(Grayscale{}.blend, 0.5f);
  // The renderers are built here without a camera or scene, so the shader name has to be set by
  // construction alone.
  EXPECT_EQ(paperEffectRenderer{}.sheet.shader, "Hidden/Custom/paperEffect");
  EXPECT_EQ(BR2xRenderer{}.sheet.shader, "Hidden/Custom/2xBR");
  EXPECT_EQ(desaturateRenderer{}.sheet.shader, "Hidden/desaturate");
}

}  // namespace
}  // namespace spire
