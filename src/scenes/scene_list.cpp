#include "scenes/scene_list.h"

#include "scenes/core_demo.h"

namespace spire {

void registerGameScenes(SceneRegistry& registry) {
  registerCoreDemoScene(registry);
}

}  // namespace spire
