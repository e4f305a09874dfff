#include "core/scene_loader.h"

#include "core/circle_wipe.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include <nlohmann/json.hpp>
#include "platform/core/state_block.h"

namespace spire {

void sceneLoader::onCreate() { claimFirst(self, this); }

void sceneLoader::onDisable() {
  // Deactivating or destroying the object stops the change's routine; a change cut short like
  // that (its own scene went away) must not leave the game frozen and every request dropped.
  if (changeRunning_ && !object().activeInHierarchy()) abandonChange();
}

void sceneLoader::onDestroy() {
  if (changeRunning_) abandonChange();
}

void sceneLoader::abandonChange() {
  changeRunning_ = false;
  loading = false;
  world().setTimeScale(1);
  circleWipeRenderer::_targetRadius = 1;
}

RoutineHandle sceneLoader::start(World& world, std::string scene, bool additive, bool unload, bool delayTransition) {
  if (loading) {
    debugLog::info("sceneLoader: a change is running, dropped \"" + scene + "\"");
    return {};
  }
  if (!self.alive()) {
    // Made in the active scene, like any object; the statics carry on without it.
    SceneObject& o = world.createObject("sceneLoader");
    o.addComponent<sceneLoader>();
    if (!self.alive()) claimFirst(self, o.getComponent<sceneLoader>());
  }
  sceneLoader* loader = self.get();
  return loader->startRoutine(loader->loadSceneRoutine(std::move(scene), additive, unload, delayTransition));
}

Routine sceneLoader::loadSceneRoutine(std::string scene, bool additive, bool unload, bool delayTransition) {
  changeRunning_ = true;
  loading = true;
  World& w = world();

  // Close the wipe with the game frozen.
  debugLog::info("sceneLoader: closing for \"" + scene + "\", game frozen");
  w.setTimeScale(0);
  circleWipeRenderer::_targetRadius = -0.5f;
  const float r0 = circleWipeRenderer::_radius;
  while (circleWipeRenderer::_radius >= -0.4f) {
    co_await nextFrame();
    if (circleWipeRenderer::_radius == r0) break;  // nothing animates the wipe in this scene
  }
  circleWipeRenderer::_radius = 0;
  w.setTimeScale(1);

  // The background operation, held at 0.9 until we let it activate.
  bool known = unload ? w.getSceneByName(scene) != nullptr : w.sceneRegistry().has(scene);
  std::shared_ptr<SceneOperation>& async = transitionSession::of(w).async;
  async.reset();
  if (known) {
    debugLog::info(std::string("sceneLoader: ") + (unload ? "unloading" : additive ? "adding" : "loading") + " \"" + scene + "\"");
    async = unload ? w.unloadSceneAsync(scene) : w.loadSceneAsync(scene, additive ? LoadMode::Additive : LoadMode::Single);
  }
  if (!async) {
    // Open again on the scene we are still in, rather than stay closed and frozen.
    debugLog::error("sceneLoader: no scene named \"" + scene + "\"" + (unload ? " is loaded" : ""));
    circleWipeRenderer::_targetRadius = 1;
    w.setTimeScale(1);
    loading = false;
    changeRunning_ = false;
    co_return;
  }
  async->allowSceneActivation = false;
  while (async->progress() < 0.9f) co_await nextFrame();
  // Activation happens at the end of this frame, after the lines below have run.
  async->allowSceneActivation = true;

  if (!delayTransition) {
    debugLog::info("sceneLoader: opening on \"" + scene + "\"");
    circleWipeRenderer::_targetRadius = 1;
  }
  loading = false;
  changeRunning_ = false;
}

RoutineHandle sceneLoader::loadScene(World& world, const std::string& scene, bool additive) {
  return start(world, scene, additive, false, additive);
}

RoutineHandle sceneLoader::unloadScene(World& world, const std::string& scene) {
  if (loading) {
    debugLog::info("sceneLoader: a change is running, dropped unloading \"" + scene + "\"");
    return {};
  }
  return start(world, scene, false, true, true);
}

void sceneLoader::reloadScene(World& world) { loadScene(world, world.activeSceneName(), false); }

void sceneLoader::loadPreviousScene(World& world) {
  std::optional<std::string>& previousScene = transitionSession::of(world).previousScene;
  loadScene(world, previousScene.value_or("mainMenu"), false);
  previousScene.reset();
}

void sceneLoader::setPreviousScene(World& world, std::optional<std::string> previous) {
  transitionSession::of(world).previousScene = previous ? std::move(*previous) : world.activeSceneName();
}

World* sceneLoader::liveWorld(const char* what) {
  if (sceneLoader* s = self.get()) return &s->world();
  debugLog::error(std::string("sceneLoader: no live instance for ") + what);
  return nullptr;
}

RoutineHandle sceneLoader::loadScene(const std::string& scene, bool additive) {
  World* w = liveWorld("loadScene");
  return w ? loadScene(*w, scene, additive) : RoutineHandle{};
}

RoutineHandle sceneLoader::unloadScene(const std::string& scene) {
  World* w = liveWorld("unloadScene");
  return w ? unloadScene(*w, scene) : RoutineHandle{};
}

void sceneLoader::reloadScene() {
  if (World* w = liveWorld("reloadScene")) reloadScene(*w);
}

void sceneLoader::loadPreviousScene() {
  if (World* w = liveWorld("loadPreviousScene")) loadPreviousScene(*w);
  else previousScene.reset();
}

void sceneLoader::setPreviousScene(std::optional<std::string> previous) {
  if (previous) previousScene = std::move(*previous);
  else if (World* w = liveWorld("setPreviousScene")) setPreviousScene(*w, std::nullopt);
}

void sceneLoader::loadSceneLocal(const std::string& scene) { loadScene(world(), scene, false); }

void sceneLoader::reloadSceneLocal() { reloadScene(world()); }

namespace {
// The control port's `previousScene`: where a won level or a back button returns; null when unset.
const StateBlock kPreviousSceneBlock("previousScene", [](World& w) -> nlohmann::json {
  const transitionSession* part = w.system<transitionSession>();  // asking adds no part
  const std::optional<std::string>& previous = part ? part->previousScene : sceneLoader::previousScene.get();
  if (!previous) return nullptr;
  return *previous;
});
}  // namespace

}  // namespace spire
