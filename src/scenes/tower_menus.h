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
class blockMenu;
class menuManager;

// The stones of every block menu, in canvas units.
inline constexpr Vec2 kMenuBlockSize{112, 74};

struct blockTemplates {
  Ref<SceneObject> block;
  Ref<SceneObject> buttonBlock;
};
// Plain stone block and button block templates, inactive under `holder`.
blockTemplates addBlockTemplates(Scene& scene, SceneObject& holder, Vec2 blockSize);
// An inactive wall of `grid` stones centred on `parent` at height y, built from `t`.
blockMenu& addBlockWall(Scene& scene, SceneObject& parent, const char* name, Vec2i grid, float y,
                        const blockTemplates& t);

menuManager& addTowerMenus(Scene& scene);

}  // namespace spire
