#pragma once
// The belt mechanisms as templates: a conveyor belt, a treadmill and the door it powers (see
// mechanism_parts.h for the shared conventions).
#include "platform/core/scene.h"

namespace spire {

class SceneObject;
struct mechanismTemplates;
namespace tiled {
class TemplateRegistry;
}

// Fills in t.conveyorBelt, t.treadMill and t.poweredDoor under `holder`.
void addBeltTemplates(Scene& scene, SceneObject& holder, mechanismTemplates& t);
void registerBeltClasses(tiled::TemplateRegistry& registry, const mechanismTemplates& t, float mapScale);

}  // namespace spire
