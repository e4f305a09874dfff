/*
 * Measures the target's distance from the world origin, with x and y scaled first, and writes it
 * to a label.
 */
#include "ui/height_counter.h"

#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/graphics.h"

namespace spire {

void heightCounter::update(float) {
  SceneObject* t = target.get();
  if (!t) return;
  Vec3 p = t->transform().position();
  // With the default factors, position (30, 4) becomes (3, 4) and gives 5.
  height = std::hypot(p.x * meters.x, p.y * meters.y);
  if (auto* label = text.get()) label->text = "height: " + std::to_string(static_cast<int>(height)) + "m";
}

}  // namespace spire
