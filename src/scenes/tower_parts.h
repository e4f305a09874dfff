#pragma once
// The pieces of a tower level, each added to a scene by one call: the camera rig, the tile sets
// and the generator with its walls and treasure.
#include <memory>

#include "platform/core/scene.h"
#include "platform/render/rect.h"
#include "platform/math/vec.h"

namespace spire {

class Camera;
class levelGenerator;
class SceneObject;
class Texture;

// Where a climb begins: the middle of the start tile, the tower's bottom-left cell.
struct towerStart {
  Vec3 position;
};

// The camera rig: the main camera with the wipe and the level rules, looking at the start.
// floorHeight: the world height of one floor, which the top height is counted in.
Camera& addTowerCameraRig(Scene& scene, const towerStart& start, float floorHeight);

// The tower's tile sets (imported under an inactive holder, so only copies are ever live), the
// generator with its surrounding walls and treasure, and the scene's generation manager.
levelGenerator& addTowerGenerator(Scene& scene);
// The same pieces around a generator already on `obj` (a field's, say); the templates and the
// generation manager go beside obj, under its parent.
levelGenerator& dressTowerGenerator(Scene& scene, SceneObject& obj, levelGenerator& gen);

// A treasure template under holder: a sprite from the treasure sheet (rect in pixels from the
// sheet's top-left) that the player collects by touching it. Big treasure stands on its spot,
// grid treasure floats centred on it.
SceneObject& treasureTemplate(Scene& scene, SceneObject& holder, const char* name, const std::shared_ptr<Texture>& sheet,
                              Rect rect, bool standing, int score);

// The size of one cell, known from the base tile set before the generator has set up.
Vec3 towerCellSize(const levelGenerator& gen);
// The start position the generator's cell size gives.
towerStart towerStartFor(const levelGenerator& gen);

}  // namespace spire
