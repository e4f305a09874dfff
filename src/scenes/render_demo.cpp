/*
 * Builds a scene that shows the renderer's main kinds of output together: tiled and turned
 * sprites, a lit mesh, text in the world and on screen, a trail, particles and a post effect. The
 * textures and the cube are computed in code, so they need no image or model files. Registration
 * only hands over a builder; when that runs it creates the objects and sets their values. After
 * that, small behaviours turn the cube, move the comet and rewrite the statistics line, each
 * working on its own object.
 */
#include "scenes/render_demo.h"

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_effect.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"

namespace spire {

namespace {

// Turns its object at a steady rate (degrees per second about each axis).
class demoSpinner : public Behaviour<demoSpinner> {
 public:
  Vec3 degreesPerSecond{20, 40, 0};
  // Scaling by dt ties the turn to time, not to the frame count: a 0.05 s frame turns 2 degrees
  // about y at the default 40.
  void update(float dt) override { transform().rotate(degreesPerSecond * dt); }
};

// Moves along a figure of eight so its trail shows.
class demoOrbit : public Behaviour<demoOrbit> {
 public:
  Vec3 center;
  float radius = 1.2f, speed = 2.5f;
  void update(float) override {
    // The position comes straight from world time, so no error builds up. The vertical sine runs
    // twice as fast as the horizontal one, which crosses the path in the middle; with the defaults
    // it reaches 1.2 units sideways and 0.48 up and down, and repeats about every 2.5 seconds.
    float t = float(world().time().time) * speed;
    transform().setPosition(center + Vec3{std::sin(t) * radius, std::sin(t * 2) * radius * 0.4f, 0});
  }
};

// Shows the renderer's counts on screen.
class demoStatsLabel : public Behaviour<demoStatsLabel> {
 public:
  void lateUpdate(float) override {
    auto* rs = world().system<RenderSystem>();
    auto* t = object().getComponent<Text>();
    // The text is looked up on this same object, so the label does nothing unless a Text sits
    // beside it.
    if (!rs || !t) return;
    t->text = "<b>renderDemo</b>  <color=yellow>" + std::to_string(rs->stats().drawCalls) +
              "</color> draw calls, " + std::to_string(rs->stats().vertices) + " vertices";
  }
};

// The vignette-like edge desaturation, as a stack effect.
class demoEdges : public PostEffectOf<demoEdges> {
 public:
  float radius = 0.3f, smoothness = 0.15f, roundness = 1;
  bool rounded = false;
  Rgba color{0.05f, 0.0f, 0.15f, 1};
  demoEdges() : PostEffectOf("Hidden/desaturate") {}
  bool prepare(const Camera&, World&) override {
    // The fields are scaled here, before they reach the shader: the defaults are sent as 0.9,
    // 0.75, 1 and 0.
    sheet.setVector("_Settings", {radius * 3, smoothness * 5, roundness, rounded ? 1.0f : 0.0f});
    sheet.setColor("_Color", color);
    return true;
  }
};

std::shared_ptr<Texture> brickTexture() {
  const int n = 16;
  std::vector<uint8_t> px(size_t(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Rows 7 and 15 are the flat joints. The upright joint is at x = 15 in the lower-numbered
      // eight rows and at x = 7 in the others, because y / 8 shifts it by half a brick; this
      // staggers the bricks and lets the 16-pixel image repeat without a seam.
      bool mortar = y % 8 == 7 || (x + (y / 8) * 8) % 16 == 15;
      uint8_t* p = &px[(size_t(y) * n + x) * 4];
      // The remainder varies the red of a brick from 160 to 189 in a fixed pattern, so the texture
      // is the same on every run.
      p[0] = mortar ? 210 : uint8_t(160 + (x * 7 + y * 13) % 30);
      p[1] = mortar ? 200 : 70;
      p[2] = mortar ? 180 : 45;
      p[3] = 255;
    }
  auto t = Texture::fromPixels(n, n, std::move(px));
  t->filter = FilterMode::Point;
  t->name = "bricks";
  return t;
}

// An arrow pointing right with a notch at its top, so turns and flips are easy to read.
std::shared_ptr<Texture> arrowTexture() {
  const int w = 32, h = 16;
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Twice the distance from the middle line, kept in whole numbers: rows 7 and 8 both give 1
      // and row 0 gives 15, so the shape is symmetric.
      int dy = std::abs(y * 2 + 1 - h);
      bool shaft = x < 20 && dy < 6;
      // The head fills the full height at x = 20 and narrows to the two middle rows at x = 29.
      bool head = x >= 20 && dy < (w - x) * 2 - 4;
      bool notch = y < 3 && x > 4 && x < 10;
      if (!(shaft || head) || notch) continue;
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = 80;
      p[1] = 220;
      p[2] = 255;
      p[3] = 255;
    }
  auto t = Texture::fromPixels(w, h, std::move(px));
  t->filter = FilterMode::Point;
  return t;
}

std::shared_ptr<Mesh> cubeMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "cube";
  const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<uint32_t> tris;
  for (const Vec3& f : n) {
    // Two axes across the face, picked so the winding faces outward.
    Vec3 u = std::fabs(f.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = Vec3::cross(f, u);
    uint32_t base = uint32_t(m->vertices.size());
    // Each face gets its own four corners, 24 in all, so that normals are not averaged across
    // edges and each face has a full 0 to 1 uv square. Halving gives a cube of side 1 centred on
    // the origin.
    for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      m->vertices.push_back((f + u * float(a) + v * float(b)) * 0.5f);
      m->uv.push_back({(a + 1) * 0.5f, (b + 1) * 0.5f});
    }
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->setTriangles(tris);
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

}  // namespace

void registerRenderDemoScene(SceneRegistry& registry) {
  registry.add("renderDemo", [](Scene& scene) {
    RenderSystem::globals().setVector("_lightDir", {-0.4f, 0.6f, -1, 0});

    SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    auto& camera = cam.addComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.16f, 0.2f, 0.32f, 1};
    camera.addPostEffect<demoEdges>();

    // Tiled: a brick ground strip across the bottom.
    SceneObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -4.2f, 0});
    auto& g = ground.addComponent<SpriteRenderer>();
    // At 32 pixels per unit the 16-pixel image covers half a unit, so the 6-unit strip repeats it
    // 12 times across.
    g.sprite = Sprite::fromTexture(brickTexture(), 32);
    g.drawMode = SpriteDrawMode::Tiled;
    g.size = {6, 1.2f};

    // Turned by 30 degrees and flipped about its pivot: the arrow points down and left.
    SceneObject& arrow = scene.createObject("Arrow");
    arrow.transform().setPosition({-1.4f, -1.2f, 0});
    arrow.transform().setEulerAngles({0, 0, 30});
    arrow.transform().setLocalScale({1.5f, 1.5f, 1});
    auto& a = arrow.addComponent<SpriteRenderer>();
    a.sprite = Sprite::fromTexture(arrowTexture(), 32);
    // The flip turns the arrow from 0 to 180 degrees, and the 30-degree turn then brings it to
    // 210.
    a.flipX = true;
    a.sortingOrder = 2;

    // A lit, turning cube.
    SceneObject& cube = scene.createObject("Cube");
    cube.transform().setPosition({0, 1.4f, 0});
    cube.transform().setLocalScale({1.6f, 1.6f, 1.6f});
    cube.transform().setEulerAngles({25, 35, 0});
    cube.addComponent<MeshFilter>().sharedMesh = cubeMesh();
    cube.addComponent<MeshRenderer>().materialAt(0).setColor("_Color", {1, 0.55f, 0.2f, 1});
    cube.addComponent<demoSpinner>();

    SceneObject& title = scene.createObject("Title");
    title.transform().setPosition({0, 3.6f, 0});
    auto& tt = title.addComponent<Text>();
    tt.text = "<b>spire</b> <size=40><color=#ffd24a>tower</color></size>";
    tt.fontSize = 64;
    tt.pixelsPerUnit = 60;
    tt.alignment = TextAnchor::MiddleCenter;
    tt.sortingOrder = 5;

    SceneObject& hud = scene.createObject("Stats");
    hud.transform().setPosition({270, 930, 0});
    auto& ht = hud.addComponent<Text>();
    ht.space = TextSpace::Screen;
    ht.fontSize = 20;
    ht.rectSize = {520, 40};
    ht.alignment = TextAnchor::MiddleLeft;
    hud.addComponent<demoStatsLabel>();

    // A comet with a trail.
    SceneObject& comet = scene.createObject("Comet");
    auto& orbit = comet.addComponent<demoOrbit>();
    orbit.center = {0, -1.2f, 0};
    auto& trail = comet.addComponent<TrailRenderer>();
    trail.time = 0.8f;
    trail.startWidth = 0.25f;
    trail.startColor = {1, 1, 0.6f, 1};
    trail.endColor = {1, 0.3f, 0.1f, 0};
    trail.minVertexDistance = 0.02f;
    trail.sortingOrder = 3;

    // A fountain of sparks.
    SceneObject& fountain = scene.createObject("Fountain");
    fountain.transform().setPosition({1.6f, -3.4f, 0});
    auto& ps = fountain.addComponent<ParticleSystem>();
    ps.rateOverTime = 80;
    ps.startSpeed = MinMaxCurve::twoConstants(3, 5);
    ps.startLifetime = MinMaxCurve::twoConstants(0.8f, 1.3f);
    ps.startSize = MinMaxCurve::twoConstants(0.1f, 0.25f);
    ps.gravityModifier = 0.6f;
    ps.shapeAngle = 15;
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime.keys = {{0, {0.6f, 0.9f, 1, 1}}, {0.6f, {0.3f, 0.5f, 1, 0.8f}}, {1, {0.2f, 0.2f, 1, 0}}};
    ps.sortingOrder = 4;
    // A fixed seed makes the random speeds, sizes and lifetimes repeat from run to run.
    ps.setSeed(7);
    // The burst at time zero gives the fountain a body at once; the rate alone, 80 a second living
    // about 1.05 seconds, needs roughly a second to reach its usual 84 or so sparks.
    ps.bursts = {{0, 40}};
  });
}

}  // namespace spire
