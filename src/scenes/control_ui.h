#pragma once
// The UI widgets a player could reach on screen right now, as the control port's `ui` lists them
// and `tap` finds them: only widgets on an active, enabled canvas whose rectangle overlaps the
// screen, in scene order. Rectangles are window pixels from the top left.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/rect.h"

namespace spire {

class Selectable;
class World;

struct UiElement {
  Ref<Selectable> widget;
  std::string kind;   // "button", "slider", "toggle", ...
  std::string label;  // the first text under the widget; empty when it has none
  std::string name;   // its object's name, which tells image buttons apart
  Rect screen;        // x, y from the top left; width, height
  std::optional<float> value;
  bool interactable = false;  // takes input now (interactable, enabled, no group locks it)
  bool selected = false;      // navigation's current widget
};

std::vector<UiElement> listUiElements(World& world);
// The screen the port's pixel commands count in: the window, or the default size headless.
Vec2 controlScreenSize(World& world);

}  // namespace spire
