#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace spire {
namespace {

// The rectangle and the accumulated scale of the ancestors, from the canvas down.
Rect computeRect(const RectTransform& rt, Vec2& scale) {
  const SceneObject& o = rt.object();
  if (const Canvas* c = o.getComponent<Canvas>()) {
    scale = {1, 1};
    return c->canvasRect();
  }
  Rect pr;
  Vec2 ps{1, 1};
  SceneObject* p = o.parent();
  if (const RectTransform* prt = p ? p->getComponent<RectTransform>() : nullptr) pr = computeRect(*prt, ps);
  else if (const Canvas* c = p ? p->getComponentInParent<Canvas>() : nullptr) pr = c->canvasRect();
  Vec3 ls = o.transform().localScale();
  Vec2 own{ls.x, ls.y};
  scale = Vec2::scale(ps, own);
  Vec2 aMin = pr.min() + Vec2::scale(rt.anchorMin, pr.size());
  Vec2 aMax = pr.min() + Vec2::scale(rt.anchorMax, pr.size());
  Vec2 size = (aMax - aMin) + Vec2::scale(rt.sizeDelta, ps);
  Vec2 ref = aMin + Vec2::scale(aMax - aMin, rt.pivot);
  Vec2 pivotPos = ref + Vec2::scale(rt.anchoredPosition, ps);
  size = Vec2::scale(size, own);
  return {pivotPos.x - rt.pivot.x * size.x, pivotPos.y - rt.pivot.y * size.y, size.x, size.y};
}

}  // namespace

Rect RectTransform::canvasRect() const {
  Vec2 s;
  return computeRect(*this, s);
}

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  if (Canvas* c = canvas()) return c->toScreen(r);
  return r;
}

Vec2 RectTransform::size() const {
  Vec2 s;
  Rect r = computeRect(*this, s);
  Vec3 ls = object().transform().localScale();
  return {ls.x != 0 ? r.width / ls.x : 0, ls.y != 0 ? r.height / ls.y : 0};
}

void RectTransform::setSize(Vec2 size) {
  Vec2 cur = this->size();
  sizeDelta += size - cur;
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(); }

}  // namespace spire
