#pragma once
// The pieces of a field's collapse: the tower's core (the drum of stone behind the tiles that
// drops away when the tower breaks) and the dust that bursts round the player as it does.
#include "platform/math/vec.h"

namespace spire {

class Scene;
class SceneObject;

// A stone drum behind the tiles from below the field's foot to its top, as wide as the field
// (the bending shaders round it), centred on `foot`'s x. Returns its object.
SceneObject& addTowerCore(Scene& scene, SceneObject& parent, Vec3 foot, float fieldWidth, float height);
// A switched-off template under `templates`: a burst of stone dust and grit that plays once.
SceneObject& addDestructionDust(Scene& scene, SceneObject& templates);

}  // namespace spire
