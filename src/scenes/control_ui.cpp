/*
 * Gathers the world's Selectables, drops those that have no visible rectangle, and copies each
 * remaining one's state into a UiElement. The same screen size decides what is visible and turns
 * the rectangles over from bottom-up to top-down, so both results agree. With no render system the
 * default size stands in for the window.
 */
#include "scenes/control_ui.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace spire {

Vec2 controlScreenSize(World& world) {
  if (auto* rs = world.system<RenderSystem>()) return rs->screenSize();
  return RenderSystem::defaultScreenSize();
}

std::vector<UiElement> listUiElements(World& world) {
  std::vector<UiElement> out;
  const Vec2 screen = controlScreenSize(world);
  const Selectable* current = nullptr;
  if (auto* ui = world.system<UiSystem>()) current = ui->selected();
  // Layout runs at the start of a frame; a listing between frames sees what the last one drew.
  for (Selectable* s : world.findObjectsOfType<Selectable>()) {
    const RectTransform* rt = s->object().getComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas || !canvas->isActiveAndEnabled()) continue;
    Rect r = rt->screenRect();
    // The comparisons are strict, so a widget that only touches the screen's edge is left out.
    bool onScreen = r.x < screen.x && r.x + r.width > 0 && r.y < screen.y && r.y + r.height > 0;
    if (!onScreen || r.width <= 0 || r.height <= 0) continue;
    UiElement e;
    e.widget = Ref<Selectable>(s);
    e.kind = s->kind();
    e.name = s->object().name();
    if (auto* text = s->object().getComponentInChildren<UiText>()) e.label = text->text;
    // Here r.y is the bottom edge, measured upward. On a screen 600 high, y 100 and height 50 give
    // a top of 600 - 150 = 450.
    e.screen = Rect{r.x, screen.y - (r.y + r.height), r.width, r.height};
    e.value = s->currentValue();
    e.interactable = s->acceptsInput();
    e.selected = s == current;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace spire
