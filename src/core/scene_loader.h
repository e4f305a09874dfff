#pragma once
// Every change of scene inside the game goes through here. A change closes the circle wipe with
// the game frozen, loads or unloads the scene in the background, lets it activate and opens the
// wipe again; additive loads and unloads leave the wipe closed so their caller can place the
// side level first and open it itself. Requests made while a change runs are dropped.
//
// The statics outlive scenes. One live instance runs the change; pass your world() to the forms
// that take one and an instance is made in the active scene when none is alive:
//   sceneLoader::setPreviousScene(world());             // come back here after the level
//   sceneLoader::loadScene(world(), "tower0");
//   co_await sceneLoader::loadScene(world(), side, true);  // from another routine
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "core/transition_session.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

namespace spire {

class sceneLoader : public Behaviour<sceneLoader> {
 public:
  static inline SelfRef<sceneLoader> self;
  static inline SessionStatic<transitionSession, bool, &transitionSession::loading> loading;
  static inline SessionStatic<transitionSession, std::shared_ptr<SceneOperation>, &transitionSession::async> async;
  static inline SessionStatic<transitionSession, std::optional<std::string>, &transitionSession::previousScene> previousScene;

  // Returns the change's routine, or an empty handle when the request was dropped.
  static RoutineHandle loadScene(World& world, const std::string& scene, bool additive = false);
  static RoutineHandle unloadScene(World& world, const std::string& scene);
  static void reloadScene(World& world);
  static void loadPreviousScene(World& world);
  // `previous` absent: the active scene.
  static void setPreviousScene(World& world, std::optional<std::string> previous = std::nullopt);
  static void clearPreviousScene() { previousScene.reset(); }

  // The same through the live instance's world; dropped (and logged) when none is alive.
  static RoutineHandle loadScene(const std::string& scene, bool additive = false);
  static RoutineHandle unloadScene(const std::string& scene);
  static void reloadScene();
  static void loadPreviousScene();
  static void setPreviousScene(std::optional<std::string> previous = std::nullopt);

  // For buttons.
  void loadSceneLocal(const std::string& scene);
  void reloadSceneLocal();

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  static RoutineHandle start(World& world, std::string scene, bool additive, bool unload, bool delayTransition);
  static World* liveWorld(const char* what);
  void abandonChange();
  Routine loadSceneRoutine(std::string scene, bool additive, bool unload, bool delayTransition);
  bool changeRunning_ = false;
};

}  // namespace spire
