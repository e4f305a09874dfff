#pragma once
// The pieces of field levels and side levels: the portal (a stone ring whose swirl shows while it
// is open), the facade decorations, the cloud, and the import of a hand-made side-level map with
// its object classes.
#include <memory>
#include <string>
#include <vector>

#include "generation/level_generator_helper.h"
#include "platform/core/scene.h"

namespace spire {

class Material;
class SceneObject;

// A portal template under holder: entry (levelName set later, by the field generator or a map
// property) or exit. `material` draws its sprites (null: the default sprite material).
SceneObject& addPortalTemplate(Scene& scene, SceneObject& holder, bool isExit, std::shared_ptr<Material> material = nullptr);

// The facade decorations (window, vine, banner), each with the disabled box collider that sizes it.
std::vector<Ref<SceneObject>> addDecorationTemplates(Scene& scene, SceneObject& holder, std::shared_ptr<Material> material = nullptr);

SceneObject& addCloudTemplate(Scene& scene, SceneObject& holder);

// A side level from assets/sidelevels/NAME.tmx, drawn at the towers' scale (a map tile 1.28
// units): its tiles, and its objects of the classes "start" (the start marker with player and
// camera templates), "exit" (an exit portal), "coin", "bigTreasure", the story's
// "speechBubble" (property "line"), the creatures' and the mechanisms' classes. Returns the map
// root, or null when the map cannot be read (logged).
SceneObject* addSideLevelMap(Scene& scene, const std::string& name);

}  // namespace spire
