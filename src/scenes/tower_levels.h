#pragma once
// The tower levels, one record each: the scene name, which map tile sets the floors draw from,
// the floors' settings in turn, how many floors to the top, the water, the look (sky, light and
// shade) and what the speakers by the start say. "tower0" is the first; the world map lists
// them as locations in this order. The scene builder reads a record; nothing else differs.
#include <optional>
#include <string>
#include <vector>

#include "generation/level_generator_helper.h"
#include "platform/math/vec.h"

namespace spire {

class Camera;
class levelGenerator;
class Scene;

struct towerLevel {
  std::string scene;
  std::vector<std::string> mapTileSets;  // of the imported "stone" and "garden"; floor k uses set k mod count
  std::vector<levelGeneratorHelper::floorSettings> floors;
  int floorsToTop = 12;
  float waterStartHeight = -150;  // below the start height
  float waterSpeed = 1;           // units per second once it rises
  float drownTime = 3;            // seconds under water
  // Left unset, the tower view's own look stays.
  std::optional<Rgba> background, skyTint, shadowColor, depthColor;
  std::vector<std::string> speech;  // the three lines by the start, lowest first
};

// "tower0", "tower1", "tower2".
const std::vector<towerLevel>& towerLevels();

// The generator's part of a record: its floors and map tile sets (before the generator starts).
void applyTowerFloors(levelGenerator& gen, const towerLevel& level);
// The rig's part: the top (the roof of the last floor), the water and the background behind
// the tower.
void applyTowerRules(Camera& rig, const towerLevel& level, float floorHeight, float rowHeight);
// The look of the scene's tower view (sky tint, light's shade and depth colours).
void applyTowerLook(Scene& scene, const towerLevel& level);

}  // namespace spire
