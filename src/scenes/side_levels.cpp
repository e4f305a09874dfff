/*
 * Registers three map scenes through one shared builder, each lambda capturing its own name.
 */
#include "scenes/side_levels.h"

#include "scenes/field_parts.h"

namespace spire {

void registerSideLevelScenes(SceneRegistry& registry) {
  // The captured pointers stay valid because string literals live for the whole run.
  for (const char* name : {"crystalCave", "sunkenGarden", "clockworkHall"})
    registry.add(name, [name](Scene& scene) { addSideLevelMap(scene, name); });
}

}  // namespace spire
