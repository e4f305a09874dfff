/*
 * Turns images and texts into draw requests for the render system, and works out what the groups
 * above an object do to it. The caller passes the screen rect, alpha and scale to submit; color,
 * tint and alpha are multiplied there. The two group functions walk from the object itself up
 * through its parents, skipping disabled groups.
 */
#include "platform/ui/graphics.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"

namespace spire {
namespace {
Rgba mul(Rgba a, Rgba b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }
}  // namespace

void Image::submit(RenderSystem& rs, const Rect& screen, float alpha, float) const {
  ScreenQuad q;
  q.rect = screen;
  // A missing or invalid sprite becomes null; otherwise the quad points into this image's own
  // sprite and does not own it.
  q.sprite = sprite && sprite->valid() ? &*sprite : nullptr;
  q.color = mul(color, tint, alpha);
  q.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
  q.fillMethod = fillMethod;
  q.fillFromEnd = fillFromEnd;
  q.material = material.get();
  q.angle = screenAngle;
  rs.drawScreenQuad(q);
}

float UiText::preferredWidth() const { return text::preferredWidth(text, fontSize, bold, font); }

Vec2 UiText::renderedSize() const {
  TextSettings s(style());
  if (const auto* rt = object().getComponent<RectTransform>()) s.rect = {0, 0, rt->size().x, rt->size().y};
  return text::measure(text, s);
}

void UiText::submit(RenderSystem& rs, const Rect& screen, float alpha, float scale) const {
  if (text.empty()) return;
  ScreenText t(style());
  t.text = text;
  t.rect = screen;
  // Rounds to the nearest whole pixel, so size 15 at scale 1.5 gives 23, and never drops below 1
  // however small the canvas is scaled.
  t.fontSize = std::max(1, int(float(fontSize) * scale + 0.5f));
  t.color = mul(color, tint, alpha);
  t.angle = screenAngle;
  t.sizeTagScale = scale;
  rs.drawScreenText(t);
}

float groupAlpha(const SceneObject& o) {
  float a = 1;
  for (const SceneObject* p = &o; p; p = p->parent()) {
    const CanvasGroup* g = p->getComponent<CanvasGroup>();
    if (g && g->enabled()) {
      a *= std::clamp(g->alpha, 0.f, 1.f);
      // The break comes after this group's own alpha is counted: 0.5 inside a 0.5 parent gives
      // 0.25, but 0.5 if the inner group ignores its parents.
      if (g->ignoreParentGroups) break;
    }
  }
  return a;
}

bool groupAllowsInput(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent()) {
    const CanvasGroup* g = p->getComponent<CanvasGroup>();
    if (g && g->enabled()) {
      if (!g->interactable || !g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

}  // namespace spire
