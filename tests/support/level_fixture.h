#pragma once
// A world with physics and one scene for levels built in code: solid blocks, frames of 0.02 s
// (one physics step each) and the game's player when a level wants it. The fixtures of the
// hazards, mechanisms and player tests build on these.
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"

namespace spire::test {

constexpr float kStep = 0.02f;

struct CodeLevel {
  explicit CodeLevel(const std::string& sceneName) : scene(world.createScene(sceneName)) {
    applyProjectSettings();
  }

  World world;
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();
  Scene& scene;

  // A solid box from (x0, y0) to (x1, y1).
  SceneObject& block(const std::string& name, float x0, float y0, float x1, float y1, int layer = 0) {
    SceneObject& o = scene.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    o.addComponent<BoxCollider2D>().setSize({x1 - x0, y1 - y0});
    return o;
  }
  // Inactive, so the templates under it neither run nor collide until copied out.
  SceneObject& inactiveHolder(const std::string& name) {
    SceneObject& h = scene.createObject(name);
    h.setActive(false);
    return h;
  }
  void steps(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  void seconds(float s) { steps(int(s / kStep + 0.5f)); }
  // Runs until `done` holds or the time runs out; returns whether it held.
  template <class F>
  bool until(F&& done, float maxSeconds = 5, float dt = kStep) {
    for (int i = 0; i < int(maxSeconds / dt); ++i) {
      if (done()) return true;
      world.frame(dt);
    }
    return done();
  }
};

// A code level with the game's player template in it.
struct PlayerCodeLevel : CodeLevel {
  using CodeLevel::CodeLevel;

  SceneObject* player = nullptr;
  PlayerMovement* move = nullptr;
  Rigidbody2D* body = nullptr;

  // Only adds the player with its feet at (x, y); the caller settles it, so what it adds next
  // is in place before the first frame.
  void addThePlayer(float x, float y) {
    player = &addPlayer(scene, {x, y - playerShape::kFeetY, 0});
    move = player->getComponent<PlayerMovement>();
    body = player->getComponent<Rigidbody2D>();
  }
  Vec2 pos() const { return player->transform().position().xy(); }
};

}  // namespace spire::test
