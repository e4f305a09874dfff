/*
 * Moves the scenery along with the rig in x and turns it in proportion, while a registered tower
 * has bending enabled.
 */
#include "view/static_scenery.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "view/set_tower_radius.h"

namespace spire {

void staticScenery::update(float) {
  auto* tower = setTowerRadius::self.get();
  if (!tower || !tower->enableBending) return;
  radius = tower->Radius;
  SceneObject* rig = follow.get();
  // The rig is `follow` if set, then the game manager's object, then the main camera.
  if (!rig)
    if (auto* g = gameManager::self.get()) rig = &g->object();
  if (!rig)
    if (Camera* c = Camera::main(world())) rig = &c->object();
  if (!rig) return;
  float x = rig->transform().position().x;
  Vec3 p = transform().position();
  transform().setPosition({x, p.y, 2 * radius});
  // With rotateAmount 1 and radius 30, a rig at x = 60 gives 10 degrees.
  transform().setEulerAngles({0, x * rotateAmount * radius / 180, 0});
}

}  // namespace spire
