#include "view/update_bend_center.h"

#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

namespace spire {

void updateBendCenter::update(float) {
  // Where the picture is taken from: a rig drawn between physics steps bends the world there.
  float x = transform().position().x;
  for (const Transform* t = &transform(); t; t = t->parent()) x += t->renderOffset().x;
  RenderSystem::globals().setFloat("_BendCenter", x);
}

}  // namespace spire
