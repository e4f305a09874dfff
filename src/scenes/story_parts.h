#pragma once
// Story pieces as scene data: the speech bubble's template and the triggers that open bubbles
// where a line is placed.
#include <string>

#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
class dialogueTrigger;
namespace tiled {
class TemplateRegistry;
}

// The bubble template (inactive, under `holder`): a world-space canvas with a dark background
// that grows with its glyph text. `unitsPerCanvasUnit` sizes it in the world.
SceneObject& addSpeechBubbleTemplate(Scene& scene, SceneObject& holder, float unitsPerCanvasUnit = 0.04f);

// A trigger area of `size` centred at `at` whose bubble says `line` from `bubbleHeight` above.
dialogueTrigger& addSpeechBubble(Scene& scene, const SceneObject& bubbleTemplate, Vec3 at, const std::string& line,
                                 Vec2 size = {8, 8}, float bubbleHeight = 3, SceneObject* parent = nullptr);

// The Tiled object class "speechBubble": a speech trigger whose custom property `line` (string)
// is what its bubble says; `width` and `height` (float, world units) size its trigger area. The
// templates are made under holder, which should be inactive.
void addStoryClasses(tiled::TemplateRegistry& registry, Scene& scene, SceneObject& holder);

}  // namespace spire
