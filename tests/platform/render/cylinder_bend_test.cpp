// The bend's CPU side: which part of a wide flat piece the tower's front half shows, how it is
// cut into columns, and that the drawn picture follows the curve (pixels of an offscreen frame).
#include <vector>

#include "platform/render/cylinder_bend.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

namespace spire::testing {
namespace {

const CylinderBend kBend = CylinderBend::of(1, 18, 50);  // the tower's radius; front x 21.73..78.27

std::vector<std::pair<float, float>> columnsOf(const CylinderBend& b, float x0, float x1) {
  std::vector<std::pair<float, float>> out;
  b.eachColumn(x0, x1, [&](float a, float c) { out.emplace_back(a, c); });
  return out;
}

TEST(CylinderBend, ColumnsCoverWhatTheFrontShowsOnAGridFixedToTheCentre) {
  const float step = CylinderBend::kStep * 18;
  struct Case {
    const char* what;
    CylinderBend bend;
    float x0, x1;
    float from, to;  // the covered span; from > to: none
  } cases[] = {
      {"bend off: the span whole", CylinderBend::of(0, 18, 50), -500, 500, -500, 500},
      {"radius too small to bend", CylinderBend::of(1, 0.0001f, 50), -500, 500, -500, 500},
      {"wholly right of the front", kBend, 80, 400, 1, 0},
      {"wholly left (many turns round)", kBend, -204.8f, 0, 1, 0},
      {"reaching past both quarter turns", kBend, -100, 300, kBend.frontMin(), kBend.frontMax()},
      {"inside, over a grid line", kBend, 49, 60, 49, 60},
      {"running out past the right edge", kBend, 60, 102.4f, 60, kBend.frontMax()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto cols = columnsOf(c.bend, c.x0, c.x1);
    if (c.from > c.to) {
      EXPECT_TRUE(cols.empty());
      EXPECT_TRUE(c.bend.hides(c.x0, c.x1));
      continue;
    }
    ASSERT_FALSE(cols.empty());
    EXPECT_FALSE(c.bend.hides(c.x0, c.x1));
    EXPECT_FLOAT_EQ(cols.front().first, c.from);
    EXPECT_FLOAT_EQ(cols.back().second, c.to);
    for (size_t i = 0; i < cols.size(); ++i) {
      EXPECT_LT(cols[i].first, cols[i].second);
      if (!c.bend.on) continue;
      EXPECT_LE(cols[i].second - cols[i].first, step * 1.0001f);
      if (i > 0) {
        EXPECT_FLOAT_EQ(cols[i].first, cols[i - 1].second);  // no gaps, no overlaps
        const float k = (cols[i].first - 50) / step;         // inner cuts on the shared grid
        EXPECT_NEAR(k, std::round(k), 1e-3f);
      }
    }
  }
}

// Every vertex of a cut piece carries the attributes the whole flat piece has at its place.
TEST(CylinderBend, AWideQuadIsSentOnlyWhereItShowsWithItsUvsUnchanged) {
  struct Case {
    const char* what;
    CylinderBend bend;
    float x0, x1;
    size_t quads;  // expected pieces
  } cases[] = {
      {"bend off: the quad as it is", CylinderBend::of(0, 18, 50), 0, 102.4f, 1},
      {"narrow (a tile): kept whole", kBend, 40, 41.28f, 1},
      {"narrow, half past the edge: whole, the shader discards the rest", kBend, 78, 79.28f, 1},
      {"wholly round the back: left out", kBend, 102.4f, 204.8f, 0},
      {"the bottom wall's face: cut to the front (51 grid lines inside it)", kBend, 0, 102.4f, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    Material mat;
    list.begin(&mat, nullptr, 0, 0, 0);
    const float y0 = -3, y1 = 7;
    const Rgba tint{0.5f, 0.25f, 1, 1};
    // uvs run 0..4 across and 0..1 up, as a tiled face's do
    list.bentQuad(c.bend, {c.x0, y0, 0}, {c.x1, y0, 0}, {c.x1, y1, 0}, {c.x0, y1, 0}, {0, 0}, {4, 0}, {4, 1}, {0, 1}, tint);
    list.end();
    EXPECT_EQ(list.indices.size(), c.quads * 6);
    for (uint32_t i : list.indices) {
      const RenderVertex& v = list.vertices[i];
      EXPECT_NEAR(v.uv.x, 4 * (v.position.x - c.x0) / (c.x1 - c.x0), 1e-3f);
      EXPECT_NEAR(v.uv.y, (v.position.y - y0) / (y1 - y0), 1e-5f);
      EXPECT_EQ(v.color, tint);
      if (c.quads > 1) {
        EXPECT_GE(v.position.x, c.bend.frontMin() - 1e-3f);
        EXPECT_LE(v.position.x, c.bend.frontMax() + 1e-3f);
      }
    }
  }
}

// A cut triangle covers exactly the part of the flat triangle the front shows: sample points
// fall in one piece if and only if they fall in the triangle and in the front.
TEST(CylinderBend, ACutTriangleCoversTheShownPartOnce) {
  const Vec3 a{0, 0, 0}, b{100, 10, 0}, c{30, 40, 0};
  DrawList list;
  Material mat;
  list.begin(&mat, nullptr, 0, 0, 0);
  uint32_t ia = list.vertex({a}), ib = list.vertex({b}), ic = list.vertex({c});
  list.bentTriangle(kBend, ia, ib, ic);
  list.end();
  ASSERT_GT(list.indices.size(), 3u);
  auto inside = [](Vec2 p, Vec3 u, Vec3 v, Vec3 w) {
    auto side = [](Vec2 p, Vec3 s, Vec3 t) { return (t.x - s.x) * (p.y - s.y) - (t.y - s.y) * (p.x - s.x); };
    float d0 = side(p, u, v), d1 = side(p, v, w), d2 = side(p, w, u);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
  };
  int checked = 0;
  for (float x = 0.37f; x < 100; x += 0.71f)
    for (float y = 0.29f; y < 40; y += 0.67f) {
      const Vec2 p{x, y};
      const bool want = inside(p, a, b, c) && x >= kBend.frontMin() && x <= kBend.frontMax();
      int pieces = 0;
      for (size_t t = 0; t < list.indices.size(); t += 3)
        pieces += inside(p, list.vertices[list.indices[t]].position, list.vertices[list.indices[t + 1]].position,
                         list.vertices[list.indices[t + 2]].position);
      // points on a shared cut may count twice; away from the cuts exactly once
      if (want) EXPECT_GE(pieces, 1) << x << ", " << y;
      else EXPECT_EQ(pieces, 0) << x << ", " << y;
      checked += want;
    }
  EXPECT_GT(checked, 100);
}

using BendPixels = RenderScene;

// A sprite four radii wide on a cylinder of radius 0.5 (16 px): bent along its width, its
// silhouette is the cylinder's, 2 x 16 px wide; bent only at its corners it showed 2 x 11 px.
// A material whose shader does not bend keeps the whole quad.
TEST_F(BendPixels, AWideSpriteFollowsTheCurveAndOnlyBendingShadersAreCut) {
  ShaderGlobals& g = RenderSystem::globals();
  g.setInt("_EnableBending", 1);
  g.setFloat("_Radius", 0.5f);
  g.setFloat("_BendCenter", 0);
  SpriteRenderer& bent = sprite({1, 1, 1}, {0.5f, 0}, {0, 0.2f, 0});
  bent.sprite.pixelsPerUnit = 2;  // 4 px: 2 units wide, 2 high
  SpriteRenderer& flat = sprite({1, 1, 1}, {0.5f, 1}, {0, -0.2f, 0});
  flat.sprite.pixelsPerUnit = 2;
  flat.sharedMaterial = Material::create("UI/Default");
  frame();
  const Rgba white{1, 1, 1}, black{0, 0, 0};
  const int up = 48, down = 16;
  EXPECT_TRUE(near(at(32, up), white));
  EXPECT_TRUE(near(at(32 + 14, up), white));
  EXPECT_TRUE(near(at(32 - 15, up), white));
  EXPECT_TRUE(near(at(32 + 18, up), black));
  EXPECT_TRUE(near(at(32 - 19, up), black));
  EXPECT_TRUE(near(at(1, down), white));  // the flat one reaches both edges of the view
  EXPECT_TRUE(near(at(62, down), white));
}

}  // namespace
}  // namespace spire::testing
