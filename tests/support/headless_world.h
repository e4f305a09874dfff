#pragma once
// Worlds for tests, tools and benchmarks that run the game with no window: the input system
// hears only what they send it (no SDL polling, no key file), and "tower0" is loaded straight
// away on a seeded generator, as a run with --headless --seed N would.
#include <cstdint>

#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace spire {

inline InputSystem& addHeadlessInput(World& world) {
  InputSystem::Options o;
  o.pollSdl = false;
  o.loadConfig = false;
  return world.addSystem<InputSystem>(o);
}

inline void loadHeadlessTower(World& world, int32_t seed) {
  world.random().reseed(seed);
  addHeadlessInput(world);
  sceneLoader::loading = false;
  world.loadSceneNow("tower0");
}

}  // namespace spire
