#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace spire {

void Canvas::onEnable() { world().getOrAddSystem<UiSystem>(); }

Vec2 Canvas::screenSize() const {
  if (auto* rs = world().system<RenderSystem>()) return rs->screenSize();
  return RenderSystem::defaultScreenSize();
}

float Canvas::effectiveScale(Vec2 screen) const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  Vec2 ref{std::max(referenceResolution.x, 1.f), std::max(referenceResolution.y, 1.f)};
  switch (scaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1;
    case ScaleMode::MatchWidthOrHeight: {
      float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
      return std::exp2(lw + (lh - lw) * m);
    }
    case ScaleMode::Expand: return std::min(screen.x / ref.x, screen.y / ref.y);
  }
  return 1;
}

Rect Canvas::canvasRect() const {
  if (renderMode == RenderMode::ScreenSpace) {
    Vec2 s = screenSize();
    float k = effectiveScale(s);
    return {0, 0, s.x / k, s.y / k};
  }
  const RectTransform* rt = object().getComponent<RectTransform>();
  Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 Canvas::toScreen(Vec2 p) const {
  if (renderMode == RenderMode::ScreenSpace) return p * effectiveScale(screenSize());
  Camera* cam = Camera::main(world());
  if (!cam) return {};
  Vec3 w = transform().transformPoint(Vec3{p * worldUnitsPerUnit, 0});
  return cam->worldToScreenPoint(w).xy();
}

Rect Canvas::toScreen(Rect r) const {
  if (renderMode == RenderMode::ScreenSpace) {
    float k = effectiveScale(screenSize());
    return {r.x * k, r.y * k, r.width * k, r.height * k};
  }
  // A world canvas may be turned or seen in perspective: take the corners' bounds.
  Vec2 c[4] = {toScreen(r.min()), toScreen({r.x + r.width, r.y}), toScreen(r.max()), toScreen({r.x, r.y + r.height})};
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 v : c) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace spire
