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
#include "support/level_fixture.h"

namespace spire::test {

struct CreatureLevel : CodeLevel {
  CreatureLevel() : CodeLevel("fixture") {}

  SceneObject& holder = inactiveHolder("templates");
  creatureTemplates templates = addCreatureTemplates(scene, holder);

  // A copy of a template with its centre at (x, y).
  SceneObject& place(SceneObject* tmpl, float x, float y, SceneObject* parent = nullptr) {
    SceneObject& o = world.instantiate(*tmpl, parent);
    o.setActive(true);
    o.transform().setPosition({x, y, 0});
    return o;
  }
};

}  // namespace spire::test
