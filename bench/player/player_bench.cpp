// The player's share of a physics step: wall and ground sensing plus the movement step, for a
// player running and jumping in a small level. Every step makes one overlap test per wall point,
// one collecting test at the feet and one flip-wall test; none of them may allocate.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "player/player_movement.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"

namespace {

using namespace spire;

void block(Scene& scene, float x0, float y0, float x1, float y1, int layer = 0) {
  SceneObject& o = scene.createObject("block");
  o.setLayer(layer);
  o.transform().setPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  o.addComponent<BoxCollider2D>().setSize({x1 - x0, y1 - y0});
}

// A floor with walls every 20 units, so the player runs, stops at walls and turns.
void BM_PlayerStep(benchmark::State& state) {
  applyProjectSettings();
  World world;
  world.getOrAddSystem<PhysicsWorld2D>();
  Scene& scene = world.createScene("bench");
  block(scene, -500, -2, 500, 0);
  for (int i = -20; i <= 20; ++i) block(scene, i * 20.0f, 0, i * 20.0f + 1, 30, i % 3 == 0 ? gameLayers::kFlipWall : 0);
  SceneObject& player = addPlayer(scene, {5, 1, 0});
  auto* move = player.getComponent<PlayerMovement>();
  for (int i = 0; i < 60; ++i) world.frame(0.02f);
  int frame = 0;
  for (auto _ : state) {
    // Taps now and then: turns at walls and jumps.
    if (frame % 50 == 0) move->buttonDown(frame % 100 == 0);
    if (frame % 50 == 1) move->buttonUp(frame % 100 == 1);
    world.frame(0.02f);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerStep);

}  // namespace

BENCHMARK_MAIN();
