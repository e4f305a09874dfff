/*
 * Draws one name from a list, checks it against the scene registry, then loads it.
 */
#include "core/random_scene_switcher.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {

std::string randomSceneSwitcher::switchScene() {
  if (scenes.empty()) {
    debugLog::error("randomSceneSwitcher: no scenes to choose from");
    return {};
  }
  // Three scenes give the bounds 0 and 2; the empty check above keeps the upper one from being -1.
  const int32_t i = world().random().rangeInt(0, static_cast<int32_t>(scenes.size()) - 1);
  const std::string& s = scenes[static_cast<size_t>(i)];
  if (!world().sceneRegistry().has(s)) {
    debugLog::error("randomSceneSwitcher: no scene named \"" + s + "\"");
    return {};
  }
  world().loadScene(s);
  return s;
}

}  // namespace spire
