/*
 * Computes UI rectangles from anchors, pivot and size, and keeps them in step with the Transform.
 * Sizes resolve upwards: rect asks localRectOf for the parent's rectangle, which may call rect
 * again, until a root canvas or an object without a RectTransform ends the chain. Positions run
 * both ways: apply writes the local position, and anchoredPosition takes over moves made directly
 * on the Transform. The screen and canvas rectangles are built by mapping the corners of rect
 * through the Transform.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace spire {

bool isRootCanvas(const SceneObject& o) {
  return o.getComponent<Canvas>() && !(o.parent() && o.parent()->getComponent<RectTransform>());
}

// The RectTransform wins when an object has both components. A canvas without one is centred on
// its origin, and an object with neither yields a default Rect.
Rect localRectOf(const SceneObject& o) {
  if (const RectTransform* rt = o.getComponent<RectTransform>()) return rt->rect();
  if (const Canvas* c = o.getComponent<Canvas>()) {
    Rect r = c->canvasRect();
    return {-r.width * 0.5f, -r.height * 0.5f, r.width, r.height};
  }
  return {};
}

Rect RectTransform::rect() const {
  const SceneObject& o = object();
  Vec2 size = sizeDelta;
  Vec2 pv = pivot;
  const Canvas* c = o.getComponent<Canvas>();
  // A world-space root canvas takes neither branch below, so it keeps its sizeDelta and pivot
  // whatever its parent is.
  bool root = isRootCanvas(o);
  if (root && c->renderMode == Canvas::RenderMode::ScreenSpace) {
    size = c->canvasRect().size();  // a screen canvas is the window, centred on its origin
    pv = {0.5f, 0.5f};
  } else if (!root && o.parent()) {
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a sizeDelta of 20 makes the
    // element 220 wide.
    size += Vec2::scale(localRectOf(*o.parent()).size(), anchorMax - anchorMin);
  }
  return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
  const SceneObject* p = object().parent();
  if (!p || isRootCanvas(object())) return {};
  Rect pr = localRectOf(*p);
  // The pivot picks the point between the two anchors. With both at {0, 1} in a centred 400x200
  // parent, the result is (-200, 100), the top-left corner.
  Vec2 a = anchorMin + Vec2::scale(anchorMax - anchorMin, pivot);
  return pr.min() + Vec2::scale(pr.size(), a);
}

Vec2 RectTransform::anchoredPosition() {
  Vec3 local = transform().localPosition();
  // Compared with the last position seen here, not with the anchors: changed anchors or a resized
  // parent leave the offset alone, and the next apply moves the element.
  if (local.xy() != lastLocal_) {
    // Moved through the Transform (an animation, a world-position write): adopt it.
    anchored_ = local.xy() - anchorReference();
    lastLocal_ = local.xy();
  }
  return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  anchoredPosition();  // settle an outside move first, so it is not mistaken for one later
  anchored_ = p;
  apply();
}

void RectTransform::apply() {
  if (isRootCanvas(object())) return;  // a root canvas is placed by itself or by the game
  // Goes through the getter so that a move made on the Transform is adopted rather than
  // overwritten.
  Vec2 a = anchoredPosition();
  Vec2 want = anchorReference() + a;
  Vec3 local = transform().localPosition();
  if (local.xy() != want) transform().setLocalPosition({want, local.z});
  lastLocal_ = want;
}

void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  setAnchoredPosition({0, 0});
}

void RectTransform::setSize(Vec2 size) {
  // Adds only the difference, which keeps the anchors' span out of sizeDelta: span 300 plus 20 is
  // 320, so asking for 400 raises sizeDelta to 100.
  sizeDelta += size - this->size();
  apply();
}

Canvas* RectTransform::canvas() const {
  // The root canvas: nested canvases only change the drawing order.
  Canvas* found = nullptr;
  for (SceneObject* o = &object(); o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) {
      // Overwritten by each canvas higher up until a root one stops the walk; with no root, the
      // topmost canvas found is returned.
      found = c;
      if (isRootCanvas(*o)) break;
    }
  return found;
}

namespace {
template <class F>
Rect bounds(const Rect& r, F map) {
  // All four corners are needed, since after a turn any of them can be the extreme one.
  Vec2 c[4] = {map(r.min()), map({r.x + r.width, r.y}), map(r.max()), map({r.x, r.y + r.height})};
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 v : c) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

Rect RectTransform::screenRect() const {
  const Canvas* c = canvas();
  const Transform& t = transform();
  return bounds(rect(), [&](Vec2 p) {
    Vec3 w = t.transformPoint(Vec3{p, 0});
    return c ? c->worldToScreen(w) : w.xy();
  });
}

Rect RectTransform::drawnScreenRect(float& angle) const {
  const Canvas* c = canvas();
  const Transform& t = transform();
  auto map = [&](Vec2 p) {
    Vec3 w = t.transformPoint(Vec3{p, 0});
    return c ? c->worldToScreen(w) : w.xy();
  };
  Rect r = rect();
  // Three corners suffice: the two edges from c0 give width, height and angle, and c1 and c3 are
  // opposite, so their midpoint is the centre. A 100x50 element turned a quarter stays 100x50
  // here, while screenRect gives 50x100.
  Vec2 c0 = map(r.min()), c1 = map({r.x + r.width, r.y}), c3 = map({r.x, r.y + r.height});
  Vec2 ex = c1 - c0, ey = c3 - c0;
  angle = std::atan2(ex.y, ex.x);
  // Below a thousandth of a radian the turn is invisible; drawing the bounds keeps pixel snapping.
  if (std::abs(angle) < 1e-3f) {
    angle = 0;
    return screenRect();
  }
  Vec2 size{std::sqrt(ex.x * ex.x + ex.y * ex.y), std::sqrt(ey.x * ey.x + ey.y * ey.y)};
  Vec2 centre = (c1 + c3) * 0.5f;
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Rect RectTransform::canvasRect() const {
  const Canvas* c = canvas();
  if (!c) return rect();
  Rect cr = localRectOf(c->object());
  const Transform& t = transform();
  const Transform& ct = c->transform();
  // Goes through world space into the canvas' space, then shifts by its corner: the centre of a
  // centred 540x960 canvas becomes (270, 480).
  return bounds(rect(), [&](Vec2 p) { return ct.inverseTransformPoint(t.transformPoint(Vec3{p, 0})).xy() - cr.min(); });
}

}  // namespace spire
