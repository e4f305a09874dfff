// What works without any GL context: the null renderer, camera conversions, text measurement,
// particles and trails.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_effect.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"

namespace spire {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(NullRenderer, RunsAFullSceneAndKeepsGlobals) {
  World w;
  auto& rs = w.getOrAddSystem<RenderSystem>();
  EXPECT_FALSE(rs.hasGL());
  SceneObject& cam = w.createObject("cam");
  cam.setTag("MainCamera");
  auto& c = cam.addComponent<Camera>();
  c.addPostEffect<PostEffect>("Hidden/Custom/Grayscale");
  auto& sr = w.createObject("s").addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(Texture::solid({1, 0, 0}, 8, 8));
  sr.material().setFloat("_size", 0.25f);
  w.createObject("m").addComponent<MeshRenderer>();
  auto& ps = w.createObject("p").addComponent<ParticleSystem>();
  w.createObject("t").addComponent<Text>().text = "hello";
  RenderSystem::globals().setInt("_EnableBending", 1);
  rs.drawScreenQuad({.rect = {0, 0, 10, 10}});
  for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
  EXPECT_EQ(Camera::main(w), &c);
  EXPECT_EQ(rs.stats().drawCalls, 0);
  EXPECT_TRUE(rs.readScreenPixels().empty());
  EXPECT_FLOAT_EQ(sr.material().getFloat("_size"), 0.25f);
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 1);
  EXPECT_GT(ps.particleCount(), 0);  // simulation does not need a renderer
  RenderSystem::globals().clear();
}

TEST(NullRenderer, VisibleMeansInsideSomeCamerasView) {
  World w;
  w.getOrAddSystem<RenderSystem>();
  SceneObject& cam = w.createObject("cam");
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<Camera>();
  c.orthographicSize = 5;  // 540 x 960: x within +-2.8
  auto& sr = w.createObject("s").addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(Texture::solid({1, 1, 1}, 100, 100));  // 1 x 1 unit
  struct Case {
    Vec3 at;
    bool visible;
  } cases[] = {{{0, 0, 0}, true}, {{3.2f, 0, 0}, true}, {{3.4f, 0, 0}, false}, {{0, -5.6f, 0}, false},
               {{0, 0, -20}, false} /* behind the camera */};
  for (const Case& k : cases) {
    sr.transform().setPosition(k.at);
    w.frame(1.0f / 60);
    EXPECT_EQ(sr.isVisible(), k.visible) << k.at.x << "," << k.at.y << "," << k.at.z;
  }
  // A culling matrix shifted by 4 units sees the sprite at x = 3.4 but not at the centre.
  c.setCullingMatrix(c.viewProjection() * Matrix4x4::translate({-4, 0, 0}));
  sr.transform().setPosition({3.4f, 0, 0});
  w.frame(1.0f / 60);
  EXPECT_TRUE(sr.isVisible());
  sr.transform().setPosition({-3.4f, 0, 0});
  w.frame(1.0f / 60);
  EXPECT_FALSE(sr.isVisible());
  c.resetCullingMatrix();
  sr.transform().setPosition({0, 0, 0});
  c.setEnabled(false);
  w.frame(1.0f / 60);
  EXPECT_FALSE(sr.isVisible());
}

// A sprite whose own onEnable leaves the base class out still counts as a renderer.
struct OwnEnable : Behaviour<OwnEnable, SpriteRenderer> {
  int enables = 0;
  void onEnable() override { ++enables; }
};

// Renderers and cameras are drawn from lists kept as they are enabled, disabled, hidden, copied
// and destroyed, including those that existed before the render system.
TEST(NullRenderer, RenderersAndCamerasAreFollowedThroughTheirLives) {
  World w;
  SceneObject& cam = w.createObject("cam");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().orthographicSize = 5;
  auto& early = w.createObject("early").addComponent<OwnEnable>();
  early.sprite = Sprite::fromTexture(Texture::solid({1, 1, 1}, 100, 100));
  w.getOrAddSystem<RenderSystem>();  // after the camera and the first sprite
  SceneObject& copy = w.instantiate(early.object());
  auto* copied = copy.getComponent<OwnEnable>();
  w.frame(1.0f / 60);
  EXPECT_TRUE(early.isVisible());
  EXPECT_TRUE(copied->isVisible());
  EXPECT_EQ(early.enables, 1);

  struct Step {
    const char* what;
    void (*apply)(World&, OwnEnable&);
    bool visible;
  };
  const Step steps[] = {
      {"disabled", [](World&, OwnEnable& r) { r.setEnabled(false); }, false},
      {"enabled again", [](World&, OwnEnable& r) { r.setEnabled(true); }, true},
      {"object hidden", [](World&, OwnEnable& r) { r.object().setActive(false); }, false},
      {"object shown", [](World&, OwnEnable& r) { r.object().setActive(true); }, true},
      {"camera off", [](World& w, OwnEnable&) { w.findObjectsOfType<Camera>()[0]->setEnabled(false); }, false},
      {"camera on", [](World& w, OwnEnable&) { w.findObjectsOfType<Camera>()[0]->setEnabled(true); }, true},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.apply(w, early);
    w.frame(1.0f / 60);
    EXPECT_EQ(early.isVisible(), st.visible);
  }
  w.destroyImmediate(copy);
  w.frame(1.0f / 60);  // a destroyed renderer is never reached again
  EXPECT_TRUE(early.isVisible());
}

TEST(CameraMath, WorldViewportScreenRoundTrips) {
  World w;
  w.getOrAddSystem<RenderSystem>().setScreenSize({200, 100});
  SceneObject& o = w.createObject("cam");
  auto& c = o.addComponent<Camera>();
  struct Case {
    bool ortho;
    Vec3 position, euler;
    Vec3 point;
  } cases[] = {
      {true, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 0}},
      {true, {3, 4, -10}, {0, 0, 30}, {2, 5, 1}},
      {false, {0, 0, -10}, {0, 0, 0}, {1, 2, 0}},
      {false, {1, -2, -5}, {10, 20, 0}, {0.5f, 0.5f, 3}},
  };
  for (const Case& k : cases) {
    c.orthographic = k.ortho;
    o.transform().setPosition(k.position);
    o.transform().setEulerAngles(k.euler);
    Vec3 vp = c.worldToViewportPoint(k.point);
    expectNear(c.viewportToWorldPoint(vp), k.point);
    Vec3 sp = c.worldToScreenPoint(k.point);
    expectNear(c.screenToWorldPoint(sp), k.point);
    expectNear(c.screenToViewportPoint(sp), vp);
    // The ray through that screen point passes through the point.
    Ray r = c.screenPointToRay(sp);
    Vec3 to = k.point - r.origin;
    expectNear(r.origin + r.direction * Vec3::dot(to, r.direction), k.point, 2e-3f);
  }
  // Orthographic size is half the view height; the aspect comes from the screen.
  c.orthographic = true;
  c.orthographicSize = 5;
  o.transform().setPosition({0, 0, -10});
  o.transform().setEulerAngles({0, 0, 0});
  expectNear(c.worldToViewportPoint({10, 5, 0}), {1, 1, 10});
  expectNear(c.worldToScreenPoint({0, 0, 0}), {100, 50, 10});
  // A viewport rect scales screen coordinates to its part of the target.
  c.rect = {0.5f, 0, 0.5f, 1};
  expectNear(c.worldToScreenPoint({0, 0, 0}), {150, 50, 10});
  EXPECT_NEAR(c.aspect(), 1, 1e-6);
}

TEST(CameraMath, MainCameraIsTheFirstEnabledOneTagged) {
  World w;
  auto& a = w.createObject("a").addComponent<Camera>();
  EXPECT_EQ(Camera::main(w), nullptr);
  SceneObject& bo = w.createObject("b");
  bo.setTag("MainCamera");
  auto& b = bo.addComponent<Camera>();
  a.object().setTag("MainCamera");
  a.setEnabled(false);
  EXPECT_EQ(Camera::main(w), &b);
}

TEST(TextLayout, MeasuresWrapsAndReadsMarkup) {
  if (!text::fontAvailable()) GTEST_SKIP() << "bundled font missing";
  float a = text::preferredWidth("HEIGHT", 24), ab = text::preferredWidth("HEIGHT HEIGHT", 24);
  EXPECT_GT(a, 40);
  EXPECT_GT(ab, 2 * a);
  EXPECT_NEAR(text::preferredWidth("<b>x</b><color=yellow>y</color>", 24),
              text::preferredWidth("<b>x</b>", 24) + text::preferredWidth("y", 24), 1.0f);
  EXPECT_GT(text::preferredWidth("<b>HEIGHT</b>", 24), a);  // bold is wider

  TextSettings st;
  st.fontSize = 24;
  st.rect = {0, 0, a * 1.5f, 0};
  st.wrap = true;
  TextLayoutResult wrapped = text::layout("HEIGHT HEIGHT HEIGHT", st);
  EXPECT_EQ(wrapped.lines, 3);
  EXPECT_LE(wrapped.size.x, st.rect.width);
  st.wrap = false;
  EXPECT_EQ(text::layout("HEIGHT HEIGHT HEIGHT", st).lines, 1);
  EXPECT_EQ(text::layout("a\n b\n\nc", st).lines, 4);

  // <size> changes the line height; the game-over text mixes both.
  float h24 = text::measure("A", st).y, h12 = text::measure("<size='12'>A</size>", st).y;
  EXPECT_LT(h12, h24 * 0.7f);
  // A UI canvas scales its tags with its font sizes: size 12 at twice the scale is size 24.
  TextSettings doubled = st;
  doubled.sizeTagScale = 2;
  EXPECT_FLOAT_EQ(text::measure("<size='12'>A</size>", doubled).y, h24);
  EXPECT_EQ(text::stripTags("HEIGHT:1\n<size='12'>HIGH <color=white>SCORE</color></size> <x>"),
            "HEIGHT:1\nHIGH SCORE <x>");  // unknown tags are shown as typed

  // Colour tags colour their glyphs; the text's alpha fades all of them.
  st.color = {1, 1, 1, 0.5f};
  TextLayoutResult r = text::layout("a<color=#ff000080>b</color>", st);
  ASSERT_EQ(r.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(r.glyphs[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(r.glyphs[1].color.r, 1);
  EXPECT_FLOAT_EQ(r.glyphs[1].color.g, 0);
  EXPECT_NEAR(r.glyphs[1].color.a, 0.25f, 0.01f);
}

TEST(TextLayout, GlyphsAddedLaterKeepTheAtlasGlyphsBeforeThem) {
  if (!text::fontAvailable()) GTEST_SKIP() << "bundled font missing";
  TextSettings st;
  st.fontSize = 41;  // a size no other test uses: a fresh atlas
  st.rect = {0, 0, 400, 100};
  // Coverage (alpha) summed over a glyph's cell of its atlas.
  auto ink = [](const GlyphQuad& q) {
    const Texture& t = *q.atlas;
    int x0 = int(std::lround(q.uvMin.x * float(t.width()))), x1 = int(std::lround(q.uvMax.x * float(t.width())));
    int y0 = int(std::lround((1 - q.uvMax.y) * float(t.height()))), y1 = int(std::lround((1 - q.uvMin.y) * float(t.height())));
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += t.getPixel(x, y).a;
    return sum;
  };
  TextLayoutResult first = text::layout("Q", st);
  ASSERT_EQ(first.glyphs.size(), 1u);
  const double q = ink(first.glyphs[0]);
  EXPECT_GT(q, 20);
  TextLayoutResult later = text::layout("W", st);
  ASSERT_EQ(later.glyphs.size(), 1u);
  EXPECT_EQ(later.glyphs[0].atlas, first.glyphs[0].atlas);
  EXPECT_GT(ink(later.glyphs[0]), 20);
  EXPECT_DOUBLE_EQ(ink(first.glyphs[0]), q) << "the first glyph is still in the atlas";
}

TEST(TextLayout, AlignmentPlacesTheBlockInsideTheRect) {
  if (!text::fontAvailable()) GTEST_SKIP() << "bundled font missing";
  TextSettings st;
  st.rect = {0, 0, 200, 100};
  struct Case {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which rect edges the glyphs touch (within a few px)
  } cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::LowerRight, false, true, false, true},
      {TextAnchor::MiddleCenter, false, false, false, false},
  };
  for (const Case& c : cases) {
    st.alignment = c.anchor;
    auto r = text::layout("Mm", st);
    ASSERT_FALSE(r.glyphs.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& g : r.glyphs) {
      x0 = std::min(x0, g.rect.x);
      x1 = std::max(x1, g.rect.x + g.rect.width);
      y0 = std::min(y0, g.rect.y);
      y1 = std::max(y1, g.rect.y + g.rect.height);
    }
    EXPECT_EQ(x0 < 4, c.left) << int(c.anchor);
    EXPECT_EQ(x1 > 196, c.right) << int(c.anchor);
    EXPECT_EQ(y1 > 96, c.top) << int(c.anchor);
    EXPECT_EQ(y0 < 4 + 8, c.bottom) << int(c.anchor);  // the descender space sits below glyphs
    if (c.anchor == TextAnchor::MiddleCenter) {
      EXPECT_NEAR((x0 + x1) / 2, 100, 3);
    }
  }
}

TEST(Particles, BurstsDurationAndLifetime) {
  World w;
  auto& ps = w.createObject("p").addComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 1;
  ps.emissionEnabled = false;
  ps.bursts = {{0, 100}};
  ps.startLifetime = MinMaxCurve::twoConstants(0.5f, 1.5f);
  w.frame(0.01f);
  EXPECT_EQ(ps.particleCount(), 100);
  EXPECT_TRUE(ps.isPlaying());
  for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);  // t ~ 1 s: part of them have died
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_LT(ps.particleCount(), 100);
  for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());  // the "has finished" test
}

TEST(Particles, EmissionRateAndStop) {
  World w;
  auto& ps = w.createObject("p").addComponent<ParticleSystem>();
  ps.rateOverTime = 50;
  ps.rateMultiplier = 2;
  ps.startLifetime = 10;
  for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);
  EXPECT_NEAR(ps.particleCount(), 100, 3);
  ps.stop();
  for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
  EXPECT_NEAR(ps.particleCount(), 100, 3);  // no new ones; the old ones live on
  EXPECT_TRUE(ps.isAlive());
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  // Curves: a two-curve value at (t, blend).
  MinMaxCurve c = MinMaxCurve::twoCurves(AnimationCurve::linear(0, 0, 1, 1), AnimationCurve::linear(0, 2, 1, 4), 2);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f, 0.5f), (0.5f + 3) / 2 * 2);
}

TEST(Trails, PointsExpireAfterTheirLifetimeAndClear) {
  World w;
  SceneObject& o = w.createObject("t");
  auto& tr = o.addComponent<TrailRenderer>();
  tr.time = 0.5f;
  for (int i = 0; i < 20; ++i) {
    o.transform().setPosition({i * 0.5f, 0, 0});
    w.frame(1.0f / 60);
  }
  EXPECT_EQ(tr.positionCount(), 20);
  for (int i = 0; i < 40; ++i) w.frame(1.0f / 60);  // standing still for 0.66 s
  EXPECT_LE(tr.positionCount(), 1);
  o.transform().setPosition({100, 0, 0});
  w.frame(1.0f / 60);
  tr.clear();
  EXPECT_EQ(tr.positionCount(), 0);
}

TEST(Assets, MissingImageIsLoggedAndNull) {
  LogCapture log;
  EXPECT_EQ(Texture::load("/nonexistent/dir/none.png"), nullptr);
  EXPECT_TRUE(log.contains("/nonexistent/dir/none.png"));
  auto t = Texture::fromPixels(2, 2, {1, 2, 3});  // short buffer: padded, logged, never read past
  EXPECT_EQ(t->pixels().size(), 16u);
  EXPECT_TRUE(log.contains("padded"));
}

TEST(Components, CopiesGetTheirOwnMaterialsAndEffects) {
  World w;
  SceneObject& o = w.createObject("src");
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.material().setFloat("_size", 1);
  auto& cam = o.addComponent<Camera>();
  cam.addPostEffect<PostEffect>("Hidden/Blit").sheet.setFloat("_x", 1);
  SceneObject& copy = w.instantiate(o);
  auto* sr2 = copy.getComponent<SpriteRenderer>();
  sr2->material().setFloat("_size", 2);
  EXPECT_FLOAT_EQ(sr.material().getFloat("_size"), 1);
  auto* cam2 = copy.getComponent<Camera>();
  ASSERT_EQ(cam2->postEffects.size(), 1u);
  EXPECT_NE(cam2->postEffects[0], cam.postEffects[0]);
}

}  // namespace
}  // namespace spire
