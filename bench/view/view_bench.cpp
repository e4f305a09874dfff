// The tower view's costs: the rig's follow step and the bending and light globals per frame,
// building a streamed tile's depth prisms, and a frame of "tower0" at 540 x 960 (draw calls,
// vertices, live tiles, depth vertices per tile; the render pass's CPU side with the null
// renderer, and the whole frame on the offscreen GL context).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "generation/level_generator.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"
#include "scenes/scene_list.h"
#include "scenes/tower_view.h"
#include "view/camera_controller.h"
#include "view/create_depth_cubes.h"
#include "view/lighting_settings.h"
#include "view/set_curvature.h"
#include "view/set_tower_radius.h"
#include "view/update_bend_center.h"

namespace spire {
namespace {

// Walks to and fro and climbs, so every branch of the follow runs.
class wanderer : public Behaviour<wanderer> {
 public:
  float t = 0;
  void update(float dt) override {
    t += dt;
    transform().setPosition({std::sin(t * 0.7f) * 12, t * 6, 0});
  }
};

void BM_FollowStep(benchmark::State& state) {
  cameraSettings s;
  cameraFollow f;
  AnimationCurve curve{{0, 0, 0, 0}, {0.7f, 1, 0, 0}, {1, 0, 0, 0}};
  Vec3 rig{0, 0, -100};
  f.reset(s, rig);
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    cameraTargetState target{{std::sin(t) * 12, t * 6, 0}, {std::cos(t) * 12, 6}, 10};
    cameraViewState view{rig, 40};
    rig = f.step(s, target, view, view.viewportY(target.position.y), curve, 1.0f / 60);
    benchmark::DoNotOptimize(rig);
  }
}
BENCHMARK(BM_FollowStep);

// A frame of a world holding only the rig and the view's globals writers (null renderer).
void BM_RigAndGlobalsFrame(benchmark::State& state) {
  World world;
  SceneObject& p = world.createObject("player");
  p.setTag("Player");
  p.addComponent<wanderer>();
  SceneObject& rig = world.createObject("rig");
  rig.setTag("MainCamera");
  rig.addComponent<Camera>().orthographicSize = 40;
  rig.addComponent<cameraController>();
  rig.addComponent<updateBendCenter>();
  SceneObject& v = world.createObject("view");
  v.addComponent<setTowerRadius>();
  v.addComponent<setCurvature>();
  v.addComponent<lightingSettings>();
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_RigAndGlobalsFrame)->Unit(benchmark::kMicrosecond);

void BM_DepthMeshesPerTile(benchmark::State& state) {
  World world;
  auto r = tiled::loadMap(assets::path("tilesets/stone.tmx"));
  if (!r) {
    state.SkipWithError("stone.tmx missing");
    return;
  }
  SceneObject& map = tiled::importMap(world, *r.map);
  std::vector<createDepthCubes*> tiles;
  TowerViewSettings settings;
  for (const auto& t : map.children())
    if (t->name() != "template") {
      dressTowerTile(*t, settings);
      tiles.push_back(t->findChild("depth")->getComponent<createDepthCubes>());
    }
  size_t i = 0, vertices = 0, prisms = 0;
  for (auto _ : state) {
    createDepthCubes* d = tiles[i++ % tiles.size()];
    d->ChangeMesh();
    vertices += d->vertexCount();
    prisms += d->meshes.size();
  }
  state.counters["verticesPerTile"] = double(vertices) / double(state.iterations());
  state.counters["prismsPerTile"] = double(prisms) / double(state.iterations());
}
BENCHMARK(BM_DepthMeshesPerTile)->Unit(benchmark::kMicrosecond);

struct TowerRun {
  std::unique_ptr<Window> window;
  World world;
  RenderSystem* rs = nullptr;
  explicit TowerRun(bool gl) : world(registry()) {
    if (gl) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      WindowOptions wo;
      wo.width = 540;
      wo.height = 960;
      wo.hidden = true;
      wo.vsync = false;
      window = Window::create(wo);
      if (window) window->attach(world);
    }
    rs = &world.getOrAddSystem<RenderSystem>();
    rs->setScreenSize({540, 960});
    world.random().reseed(3);
    world.loadSceneNow("tower0");
    // A stand-in for the player, climbing through the middle of the tower.
    SceneObject& p = world.createObject("climber");
    p.setTag("Player");
    p.transform().setPosition(Camera::main(world)->transform().position() + Vec3{60, 0, 10});
    for (int i = 0; i < 240; ++i) {
      p.transform().translate({0, 0.25f, 0});
      world.frame(1.0f / 60);
    }
  }
  static std::shared_ptr<const SceneRegistry> registry() {
    auto r = std::make_shared<SceneRegistry>();
    registerGameScenes(*r);
    return r;
  }
  // The side walls draw their faces as tiled sprites of about a million vertices in all.
  void hideWallFaces() {
    for (SpriteRenderer* r : world.findObjectsOfType<SpriteRenderer>())
      if (r->object().name().rfind("face", 0) == 0) r->setEnabled(false);
  }
  void count(benchmark::State& state) {
    int live = 0;
    size_t depthVerts = 0;
    if (auto* g = levelGenerator::self.get())
      if (SceneObject* parent = g->mapParent.get())
        for (const auto& c : parent->children())
          if (c->activeInHierarchy()) {
            ++live;
            for (auto* d : c->getComponentsInChildren<createDepthCubes>()) depthVerts += d->vertexCount();
          }
    state.counters["drawCalls"] = rs->stats().drawCalls;
    state.counters["vertices"] = rs->stats().vertices;
    state.counters["liveTiles"] = live;
    state.counters["depthVerticesPerTile"] = live ? double(depthVerts) / live : 0;
  }
};

// The CPU side of drawing: every camera works out what it sees, with the geometry gathered.
void BM_TowerRenderPassCpu(benchmark::State& state) {
  TowerRun run(false);
  if (state.range(0) == 0) run.hideWallFaces();
  for (auto _ : state) run.rs->render(run.world);
  run.count(state);
}
// (1: everything; 0: without the side walls' tiled faces, to show the view's own share)
BENCHMARK(BM_TowerRenderPassCpu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole frame on llvmpipe, swap included.
void BM_TowerFrameGl(benchmark::State& state) {
  TowerRun run(true);
  if (!run.window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  if (state.range(0) == 0) run.hideWallFaces();
  for (auto _ : state) {
    run.world.frame(1.0f / 60);
    run.window->swap();
  }
  run.count(state);
  run.rs->detachGL();
}
BENCHMARK(BM_TowerFrameGl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
