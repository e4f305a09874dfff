#include "view/toggle_visiblity_orientation.h"

#include "platform/core/scene_object.h"

namespace spire {

void toggleVisiblityOrientation::start() {
  // The level rules' orientation event is joined here once they exist in this scene.
}

void toggleVisiblityOrientation::toggleVisibilty(bool portrait) {
  for (auto& r : portraitObjects)
    if (SceneObject* o = r.get()) o->setActive(portrait);
  for (auto& r : landscapeObjects)
    if (SceneObject* o = r.get()) o->setActive(!portrait);
}

}  // namespace spire
