/*
 * Walks the children in order with a running offset y from the top edge, giving each placed child
 * its position through its RectTransform.
 */
#include "platform/ui/layout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace spire {

void VerticalLayoutGroup::layout() {
  if (!isActiveAndEnabled()) return;
  const RectTransform* own = object().getComponent<RectTransform>();
  if (!own) return;
  Vec2 area = own->size();
  (void)area;
  float inner = area.x - paddingLeft - paddingRight;
  float align = childAlignment == Align::Left ? 0.f : childAlignment == Align::Center ? 0.5f : 1.f;
  float y = paddingTop;
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    RectTransform* rt = child->getComponent<RectTransform>();
    if (!rt) continue;
    // Read before the anchors change, because the size includes the anchors' span; with the
    // anchors joined, sizeDelta alone then keeps it.
    Vec2 size = rt->size();
    if (controlChildWidth) size.x = inner;
    // Pin the child to the parent's top-left so the stack does not depend on its anchors.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = size;
    // With inner width 180, left padding 10 and a centred child 100 wide with pivot 0.5, x = 10 +
    // 40 + 50 = 100. y is negated because it grows upwards.
    rt->setAnchoredPosition({paddingLeft + (inner - size.x) * align + rt->pivot.x * size.x,
                             -(y + (1 - rt->pivot.y) * size.y)});
    y += size.y + spacing;
  }
}

}  // namespace spire
