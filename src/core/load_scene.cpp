#include "core/load_scene.h"

#include "platform/core/world.h"

namespace spire {

void loadScene::load(const std::string& scene) {
  // A menu may have frozen the game; the next scene must not start frozen.
  world().setTimeScale(1);
  world().loadScene(scene);
}

}  // namespace spire
