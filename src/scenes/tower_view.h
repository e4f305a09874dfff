#pragma once
// The tower look, added to a tower level in one call once its camera rig (tagged "MainCamera"),
// player and generator exist: the camera rig's follow ("portrait" and "landscape" settings),
// bending around the rig, the sky on a backdrop cylinder, the light around the player, and on
// every tile template of the level's generators a depth-mesh child and the lit tile material
// (the generator rebuilds the depth meshes of each tile copy it streams in).
#include <memory>

#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class Material;
class SceneObject;

struct TowerViewSettings {
  // Narrower than the view (45 units wide in portrait), so the tower stands round against the sky.
  float radius = 18;
  bool bending = true;
  bool lighting = true;
  // Extrusion per physics layer, in the tile templates' own units (a template is drawn 8x).
  std::vector<float> depths{0.4f, 0.4f, 0.5f, 0, 0.5f, 0, 0, 0, 0.25f, 0};
};

// The materials of the tower look (shared, made once).
std::shared_ptr<Material> towerWallMaterial();    // the lit stone of the depth meshes
std::shared_ptr<Material> towerSpriteMaterial();  // tiles and walls inside the player's light
std::shared_ptr<Material> towerSkyMaterial();
// Treasure, items and spikes: lit like the tiles, always drawn over the wall they stand on (the
// neighbours' depth prisms reach forward past the face of a tile that is not extruded).
std::shared_ptr<Material> towerPickupMaterial();

// Gives one tile template (a tile layer object) its depth-mesh child and the lit material.
void dressTowerTile(SceneObject& tileTemplate, const TowerViewSettings& s);
// Deepens the prisms of a copy that stands `reach` world units out of the tower, so they meet
// the tower's face.
void reachBackToTower(SceneObject& copy, float reach);

void addTowerView(Scene& scene, const TowerViewSettings& s = {});

}  // namespace spire
