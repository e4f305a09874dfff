#include "view/update_bend_center.h"

#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

namespace spire {

void updateBendCenter::update(float) { RenderSystem::globals().setFloat("_BendCenter", transform().position().x); }

}  // namespace spire
