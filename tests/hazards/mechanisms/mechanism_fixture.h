#pragma once
// A tiny level for the mechanisms: a floor whose top is y = 0 from x = -100 to 300, the game's
// player (with its items) and the mechanism templates of the scene parts, copied in where a test
// wants them. One physics step per frame (0.02 s frames).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "player/player_powerups.h"
#include "scenes/item_parts.h"
#include "scenes/mechanism_parts.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"

namespace spire::test {

constexpr float kStep = 0.02f;

struct MechanismLevel {
  MechanismLevel() { applyProjectSettings(); }

  World world;
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();
  Scene& scene = world.createScene("mechanisms fixture");
  SceneObject& holder = inactiveHolder();
  mechanismTemplates templates = addMechanismTemplates(scene, holder);
  SceneObject* player = nullptr;
  PlayerMovement* move = nullptr;
  PlayerPowerups* powerups = nullptr;
  Rigidbody2D* body = nullptr;

  SceneObject& inactiveHolder() {
    SceneObject& h = scene.createObject("Templates");
    h.setActive(false);
    return h;
  }
  SceneObject& block(const std::string& name, float x0, float y0, float x1, float y1) {
    SceneObject& o = scene.createObject(name);
    o.transform().setPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    o.addComponent<BoxCollider2D>().setSize({x1 - x0, y1 - y0});
    return o;
  }
  void floor() { block("floor", -100, -2, 300, 0); }
  // The floor with a pit from x0 to x1 for a belt to sit in, flush with the floor.
  void floorWithPit(float x0, float x1, float depth) {
    block("floor", -100, -2, x0, 0);
    block("floor", x1, -2, 300, 0);
    block("pit", x0, -2, x1, -depth);
  }
  // A copy of a template, active, at a world position (under `parent` when given).
  SceneObject& place(const Ref<SceneObject>& tmpl, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = world.instantiate(*tmpl.get(), at, Quat::identity(), parent);
    o.setActive(true);
    return o;
  }
  // The player with its feet at (x, y), settled for a second.
  void spawn(float x, float y = 0, bool faceRight = true) {
    player = &addPlayer(scene, {x, y - playerShape::kFeetY, 0});
    powerups = &addPlayerPowerups(scene, *player);
    move = player->getComponent<PlayerMovement>();
    body = player->getComponent<Rigidbody2D>();
    if (!faceRight) move->Flip(false);
    steps(50);
  }
  // A loose crate: a dynamic box that is not the player.
  SceneObject& crate(Vec2 at, float size = 1) {
    SceneObject& o = scene.createObject("crate");
    o.transform().setPosition({at.x, at.y, 0});
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().setSize({size, size});
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kStep);
  }
  void seconds(float s) { steps(int(s / kStep + 0.5f)); }
  template <class F>
  bool until(F&& done, float maxSeconds = 5) {
    for (int i = 0; i < int(maxSeconds / kStep); ++i) {
      if (done()) return true;
      world.frame(kStep);
    }
    return done();
  }
  Vec2 pos() const { return player->transform().position().xy(); }
};

class MechanismTest : public ::testing::Test, public MechanismLevel {
 protected:
  LogCapture log;
};

}  // namespace spire::test
