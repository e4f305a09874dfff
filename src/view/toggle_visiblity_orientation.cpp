/*
 * Swaps two groups of scene objects whenever the orientation event fires, from start until
 * onDestroy unsubscribes under the same `this` key.
 */
#include "view/toggle_visiblity_orientation.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"

namespace spire {

void toggleVisiblityOrientation::start() {
  // The handler holds a Ref, so a call that finds the component gone does nothing.
  gameManager::changedOrientation.add(this, [r = Ref<toggleVisiblityOrientation>(this)](bool portrait) {
    if (auto* t = r.get()) t->toggleVisibilty(portrait);
  });
}

void toggleVisiblityOrientation::onDestroy() { gameManager::changedOrientation.remove(this); }

void toggleVisiblityOrientation::toggleVisibilty(bool portrait) {
  for (auto& r : portraitObjects)
    if (SceneObject* o = r.get()) o->setActive(portrait);
  for (auto& r : landscapeObjects)
    if (SceneObject* o = r.get()) o->setActive(!portrait);
}

}  // namespace spire
