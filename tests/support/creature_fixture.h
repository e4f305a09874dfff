#pragma once
// A world with physics and the game's creature templates, and a few blocks to walk on built in
// code. One physics step per 0.02 s frame unless a test asks for longer frames.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "scenes/creature_parts.h"
#include "scenes/project_settings.h"

namespace spire::test {

constexpr float kStep = 0.02f;

struct CreatureLevel {
  CreatureLevel() { applyProjectSettings(); }

  World world;
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();
  Scene& scene = world.createScene("fixture");
  SceneObject& holder = makeHolder();
  creatureTemplates templates = addCreatureTemplates(scene, holder);

  SceneObject& makeHolder() {
    SceneObject& h = scene.createObject("templates");
    h.setActive(false);
    return h;
  }
  // A solid box from (x0, y0) to (x1, y1).
  SceneObject& block(const std::string& name, float x0, float y0, float x1, float y1) {
    SceneObject& o = scene.createObject(name);
    o.transform().setPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    o.addComponent<BoxCollider2D>().setSize({x1 - x0, y1 - y0});
    return o;
  }
  // A copy of a template with its centre at (x, y).
  SceneObject& place(SceneObject* tmpl, float x, float y, SceneObject* parent = nullptr) {
    SceneObject& o = world.instantiate(*tmpl, parent);
    o.setActive(true);
    o.transform().setPosition({x, y, 0});
    return o;
  }
  void steps(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  template <class F>
  bool until(F&& done, float maxSeconds, float dt = kStep) {
    for (int i = 0; i < int(maxSeconds / dt); ++i) {
      if (done()) return true;
      world.frame(dt);
    }
    return done();
  }
};

}  // namespace spire::test
