#pragma once
// The creature templates (walker, roller, human, spawner, sand bird, main-menu walker), built in
// code with their tuning, and the Tiled object classes that place copies of them in maps.
#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
namespace tiled {
class TemplateRegistry;
}

struct creatureTemplates {
  SceneObject* walker = nullptr;
  SceneObject* roller = nullptr;
  SceneObject* human = nullptr;
  SceneObject* spawner = nullptr;  // of walkers
  SceneObject* sandBird = nullptr;
};

// Builds the templates under holder, which should be inactive (only copies ever live). Their
// sizes are world units at a scale of 1.
creatureTemplates addCreatureTemplates(Scene& scene, SceneObject& holder);

// The object classes "walker", "roller", "human", "spawner" and "sandBird". An object's custom
// properties set the copy's tuning: facingRight (bool), slowSpeed and topSpeed (float) on the
// walking kinds, meters (int) on a human, amount (int) and spawnRadius (float) on a spawner,
// left, right (float, from the bird's place) and speed (float) on a sand bird.
void addCreatureClasses(tiled::TemplateRegistry& registry, const creatureTemplates& t);

// A main-menu walker at `position` under parent: the player's sprite set on a walking body that
// jumps when tapped.
SceneObject& addMenuWalker(Scene& scene, SceneObject* parent, Vec3 position);

}  // namespace spire
