#pragma once
// Items as scene data: the player's PlayerPowerups with its follower template, and the four
// collectable item templates (key, air-jump feather, heart, speed boot) that the tower places at
// tiles' big-treasure spots, rarer than the treasure itself.
#include "platform/core/scene.h"

namespace spire {

class PlayerPowerups;
class SceneObject;
class levelGenerator;

PlayerPowerups& addPlayerPowerups(Scene& scene, SceneObject& player);

// Adds the item templates to the generator's big treasure, after the treasure kinds.
void addTowerItems(Scene& scene, levelGenerator& gen);

}  // namespace spire
