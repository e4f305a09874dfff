#pragma once
// The menus of a tower level: a canvas carrying the menu manager, the pause button in the in-game
// group, the pause and game-over block menus with the score plaque in the menu group, and the
// water notice. The block and button-block templates are shared by both menus (and fit any
// other block menu built the same way).
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Scene;
class SceneObject;
class menuManager;

struct blockTemplates {
  Ref<SceneObject> block;
  Ref<SceneObject> buttonBlock;
};
// Plain stone block and button block templates, inactive under `holder`.
blockTemplates addBlockTemplates(Scene& scene, SceneObject& holder, Vec2 blockSize);

menuManager& addTowerMenus(Scene& scene);

}  // namespace spire
