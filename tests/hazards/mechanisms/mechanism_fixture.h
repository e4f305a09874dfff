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
#include "support/level_fixture.h"

namespace spire::test {

struct MechanismLevel : PlayerCodeLevel {
  MechanismLevel() : PlayerCodeLevel("mechanisms fixture") {}

  SceneObject& holder = inactiveHolder("Templates");
  mechanismTemplates templates = addMechanismTemplates(scene, holder);
  PlayerPowerups* powerups = nullptr;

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
    addThePlayer(x, y);
    powerups = &addPlayerPowerups(scene, *player);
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
};

class MechanismTest : public ::testing::Test, public MechanismLevel {
 protected:
  LogCapture log;
};

}  // namespace spire::test
