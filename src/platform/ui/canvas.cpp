/*
 * Fits a canvas to the window and maps its world points to pixels. The window size and scale mode
 * give one factor, pixels per canvas unit; canvasRect divides the window by it and placeOnScreen
 * writes it into the Transform, so the two must keep using the same factor. World-space canvases
 * take scale 1 and reach the screen through the main camera instead.
 */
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
  // At least 1 on both axes, so the ratios below never divide by zero.
  Vec2 ref{std::max(referenceResolution.x, 1.f), std::max(referenceResolution.y, 1.f)};
  switch (scaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1;
    case ScaleMode::MatchWidthOrHeight: {
      float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      // Blending in log2 makes doubling and halving cancel out: at twice the reference width and
      // half its height, m = 0.5 gives exp2(0) = 1, where a plain average would give 1.25.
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
    // With Expand, a 1920x1080 window over a 540x960 reference gives k = min(3.56, 1.125) = 1.125,
    // so the canvas is about 1707x960 units.
    return {0, 0, s.x / k, s.y / k};
  }
  const RectTransform* rt = object().getComponent<RectTransform>();
  Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
  return {0, 0, size.x, size.y};
}

void Canvas::placeOnScreen() {
  if (renderMode != RenderMode::ScreenSpace) return;
  Vec2 s = screenSize();
  float k = effectiveScale(s);
  Transform& t = transform();
  // Wherever the canvas' object hangs, its world placement is the window's: centred, upright,
  // k pixels per canvas unit.
  Vec3 pos{s.x * 0.5f, s.y * 0.5f, 0};
  Vec3 scale{k, k, 1};
  if (Transform* p = t.parent()) {
    Vec3 ps = p->lossyScale();
    // The parent's scale is divided out because only the local scale can be set: k = 3 under a
    // parent scaled by 2 needs 1.5. A zero parent scale cannot be undone, so the value passes
    // through undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    scale = {div(k, ps.x), div(k, ps.y), div(1, ps.z)};
  }
  if (t.position() != pos) t.setPosition(pos);
  if (!(t.rotation() == Quat{})) t.setRotation(Quat{});
  if (t.localScale() != scale) t.setLocalScale(scale);
}

Vec2 Canvas::worldToScreen(Vec3 w) const {
  if (renderMode == RenderMode::ScreenSpace) return w.xy();
  Camera* cam = Camera::main(world());
  return cam ? cam->worldToScreenPoint(w).xy() : Vec2{};
}

}  // namespace spire
