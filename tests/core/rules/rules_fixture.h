#pragma once
// A tiny level for the rules and scene-change tests: a camera rig carrying gameManager, created
// before a "Player" object, plus a few plain scenes to change to. Statics are reset per test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/circle_wipe.h"
#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "ui/menu_manager.h"
#include "view/camera_controller.h"

namespace spire::testing {

constexpr float kDt = 1.0f / 60.0f;

// The managers' roles and the level's signals belong to each test's world; these values are
// copied into a new world from whatever was set with none alive, so they go back first.
inline void resetRuleStatics() {
  gameManager::health = 0;
  gameManager::hiScore = 0;
  PlayerMovement::holdingLeft = PlayerMovement::holdingRight = false;
  sceneLoader::loading = false;
  sceneLoader::async.reset();
  sceneLoader::previousScene.reset();
  circleWipeRenderer::_radius = 2;
  circleWipeRenderer::_targetRadius = 1;
  circleWipeRenderer::animate = true;
}

// Stands in for the camera's render phase: runs the wipe's per-render step once a frame.
class wipeDriver : public Behaviour<wipeDriver> {
 public:
  circleWipe wipe;
  void lateUpdate(float) override { wipe.advance(world()); }
};

// Runs a request inside the next frame's update, as game code would make it: the wipe then
// renders in that same frame before the change looks at it again.
class inFrame : public Behaviour<inFrame> {
 public:
  std::function<void()> request;
  void update(float) override {
    if (auto r = std::move(request)) { request = nullptr; r(); }
  }
};

class RulesWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRuleStatics();
    registry = std::make_shared<SceneRegistry>();
    registry->add("level", [this](Scene& s) {
      SceneObject& rig = s.createObject("Camera Rig");
      gameManager& g = rig.addComponent<gameManager>();
      g.topHeight = 77;
      if (withCameraRig) {
        cameraController& cam = rig.addComponent<cameraController>();
        cam.settings = {cameraSettings{}, cameraSettings{}};
        cam.settings[0].name = "portrait";
        cam.settings[1].name = "landscape";
      }
      if (setUpRules) setUpRules(g);
      SceneObject& p = s.createObject("Player");
      p.setTag("Player");
      p.transform().setLocalPosition({0, playerStartY, 0});
      if (withMovement) {
        p.addComponent<Rigidbody2D>().setGravityScale(0);
        p.addComponent<PlayerMovement>();
      }
      if (withWipe) s.createObject("Wipe").addComponent<wipeDriver>();
      if (withMenus) {
        SceneObject& menus = s.createObject("Menus");
        SceneObject& notice = s.createObject("Water Notice", &menus);
        notice.setActive(false);
        menus.addComponent<menuManager>().waterNotification = Ref<SceneObject>(notice);
      }
    });
    for (const char* name : {"mainMenu", "hub", "a", "b", "side"})
      registry->add(name, [this, name = std::string(name)](Scene& s) {
        s.createObject(name + " marker");
        if (withWipe) s.createObject("Wipe").addComponent<wipeDriver>();
      });
    world = std::make_unique<World>(registry);
  }
  void TearDown() override {
    world.reset();
    resetRuleStatics();
  }

  gameManager& loadLevel() {
    world->loadSceneNow("level");
    return *gameManager::self.get();
  }
  SceneObject& rig() { return *world->find("Camera Rig"); }
  SceneObject& player() { return *world->findWithTag("Player"); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
  void duringNextFrame(std::function<void()> request) {
    world->createObject("Request").addComponent<inFrame>().request = std::move(request);
    world->frame(kDt);
  }
  // Frames until the predicate holds, at most `limit`; the number run, or -1.
  int framesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      world->frame(kDt);
      if (done()) return i;
    }
    return -1;
  }

  std::shared_ptr<SceneRegistry> registry;
  std::unique_ptr<World> world;
  std::function<void(gameManager&)> setUpRules;
  float playerStartY = 0;
  bool withWipe = false;
  bool withCameraRig = false;
  bool withMenus = false;
  bool withMovement = false;
};

}  // namespace spire::testing
