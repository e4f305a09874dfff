/*
 * Picks one of two stored anchor and position pairs by comparing the canvas's height with its
 * width.
 */
#include "ui/orientation_placement.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace spire {

void orientationPlacement::place() {
  auto* rt = object().getComponent<RectTransform>();
  if (!rt) return;
  Canvas* canvas = rt->canvas();
  if (!canvas) return;
  const Vec2 screen = canvas->screenSize();
  // A square screen counts as landscape.
  const bool portrait = screen.y > screen.x;
  const Vec2 anchor = portrait ? portraitAnchor : landscapeAnchor;
  const Vec2 at = portrait ? portraitPosition : landscapePosition;
  // place() runs every frame, so an element already in place is left untouched.
  if (rt->anchorMin == anchor && rt->anchorMax == anchor && rt->anchoredPosition() == at) return;
  rt->anchorMin = rt->anchorMax = anchor;
  rt->setAnchoredPosition(at);
}

}  // namespace spire
