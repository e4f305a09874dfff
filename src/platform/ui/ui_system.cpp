/*
 * Keeps a list of enabled canvases and uses it to find what lies under a point, to route pointers
 * and buttons to selectables and to submit graphics for drawing. Both beginFrame and render run
 * layoutAll before they read rectangles. Drawing and hit testing share one order: render walks it
 * forwards and topGraphic backwards, so what is drawn last is hit first. pressed_ carries a press
 * from its first frame to its release, and selected_ links pressing, navigation, submitting and
 * tinting.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace spire {
namespace {

void collect(const SceneObject& o, std::vector<Graphic*>& out, bool root) {
  if (!o.activeInHierarchy()) return;
  // A nested canvas ends the walk, because its graphics are collected under that canvas; the root
  // is exempt, or nothing would be collected at all.
  if (!root && o.getComponent<Canvas>()) return;
  // Graphics without a rect transform are left out here, which is why topGraphic and render can
  // use that component without a null check.
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->enabled() && o.getComponent<RectTransform>()) out.push_back(g);
  for (const auto& c : o.children()) collect(*c, out, false);
}

}  // namespace

std::vector<Graphic*> canvasGraphics(const Canvas& c) {
  std::vector<Graphic*> out;
  collect(c.object(), out, true);
  return out;
}

// Picks up canvases that were enabled before this system joined the world; later ones come in
// through componentEnabled.
void UiSystem::attached(World& world) {
  for (Canvas* c : world.findObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled()) canvases_.add(*c);
}

std::vector<Canvas*> UiSystem::canvases(World& world) {
  std::vector<Canvas*> out;
  canvases_.each([&](Canvas& c) { out.push_back(&c); });
  // Stable, so canvases with equal sorting orders keep their list order, and drawing and hit
  // testing agree on which one is in front.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

namespace {
// Parents before children: each element is placed in its parent's final rectangle, and a
// layout group stacks its children before they place their own.
void place(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (RectTransform* rt = o.getComponent<RectTransform>()) rt->apply();
  if (VerticalLayoutGroup* g = o.getComponent<VerticalLayoutGroup>()) g->layout();
  for (const auto& c : o.children()) place(*c);
}
}  // namespace

void UiSystem::layoutAll(World& world) {
  std::vector<Canvas*> list;
  if (UiSystem* ui = world.system<UiSystem>()) list = ui->canvases(world);
  else list = world.findObjectsOfType<Canvas>();
  for (Canvas* c : list) {
    // place() walks down through nested canvases too, so starting from one of them would place its
    // tree a second time.
    if (!isRootCanvas(c->object())) continue;
    c->placeOnScreen();
    place(c->object());
  }
}

Graphic* UiSystem::topGraphic(World& world, Vec2 p) {
  auto cs = canvases(world);
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
    auto gs = canvasGraphics(**it);
    for (auto g = gs.rbegin(); g != gs.rend(); ++g) {
      // Such graphics let the point through, and the search goes on to what lies beneath them.
      if (!(*g)->raycastTarget || !groupAllowsInput((*g)->object())) continue;
      if ((*g)->object().getComponent<RectTransform>()->screenRect().contains(p)) return *g;
    }
  }
  return nullptr;
}

// Only the topmost graphic is asked. If it has no selectable on itself or its parents, or one that
// refuses input, it still covers what lies below and the result is null.
Selectable* UiSystem::hitTest(World& world, Vec2 p) {
  Graphic* g = topGraphic(world, p);
  if (!g) return nullptr;
  Selectable* s = g->object().getComponentInParent<Selectable>();
  return s && s->acceptsInput() ? s : nullptr;
}

bool UiSystem::isPointerOverUi(Vec2 p, World& world) { return topGraphic(world, p) != nullptr; }

void UiSystem::navigate(World& world, Vec2 dir) {
  std::vector<Selectable*> all;
  for (Canvas* c : canvases(world))
    for (Selectable* s : c->object().getComponentsInChildren<Selectable>())
      if (s->navigable && s->acceptsInput() && s->object().getComponent<RectTransform>()) all.push_back(s);
  if (all.empty()) return;
  auto centre = [](Selectable* s) { return s->object().getComponent<RectTransform>()->screenRect().center(); };
  Selectable* cur = selected_.get();
  // A selection that is gone, or no longer among the candidates, counts as none.
  if (!cur || std::find(all.begin(), all.end(), cur) == all.end()) {
    // Nothing selected yet: start at the top.
    select(*std::max_element(all.begin(), all.end(), [&](Selectable* a, Selectable* b) { return centre(a).y < centre(b).y; }));
    return;
  }
  Vec2 from = centre(cur);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : all) {
    if (s == cur) continue;
    Vec2 d = centre(s) - from;
    float along = Vec2::dot(d, dir);
    // Drops widgets behind the current one or exactly level with it, so Up never moves purely
    // sideways.
    if (along <= 0) continue;
    // Prefer what lies straight ahead: sideways distance counts double.
    float side = std::abs(d.x * dir.y - d.y * dir.x);
    // The lowest score wins. Going up, a widget 100 above and 10 aside scores 120 and beats one 60
    // above and 40 aside, which scores 140.
    float score = along + 2 * side;
    if (score < bestScore) { bestScore = score; best = s; }
  }
  if (best) select(best);
}

void UiSystem::beginFrame(World& world) {
  layoutAll(world);
  InputSystem* in = world.system<InputSystem>();
  if (!in) return;
  std::vector<const PointerState*> pointers;
  pointers.push_back(&in->pointer());
  // While there are touches they replace the main pointer, which is then not read.
  if (!in->touches().empty()) {
    pointers.clear();
    for (const auto& t : in->touches()) pointers.push_back(&t);
  }
  for (const PointerState* p : pointers) {
    if (p->pressed) {
      // A press that reaches no selectable leaves the current selection as it was.
      if (Selectable* s = hitTest(world, p->position)) {
        pressed_[p->id] = Ref<Selectable>(s);
        select(s);
        s->pointerDown(p->position);
      }
    } else if (p->held) {
      auto it = pressed_.find(p->id);
      if (it != pressed_.end())
        if (Selectable* s = it->second.get()) s->pointerDrag(p->position);
    }
    // Not an else branch: a tap that starts and ends within one frame gets its pointerDown above
    // and its pointerUp here.
    if (p->released) {
      auto it = pressed_.find(p->id);
      if (it == pressed_.end()) continue;
      Ref<Selectable> r = it->second;
      // Erased before the widget is called, so the press is over even if the widget no longer
      // exists.
      pressed_.erase(it);
      // The release always reaches the widget that was pressed, so a hold never sticks; a move
      // in the release frame is a last drag.
      if (Selectable* s = r.get()) {
        if (!p->pressed && (p->delta.x != 0 || p->delta.y != 0)) s->pointerDrag(p->position);
        // The second argument tells whether the pointer is still over the pressed widget, so the
        // widget can tell a click from a release elsewhere.
        s->pointerUp(p->position, hitTest(world, p->position) == s);
      }
    }
  }
  // Runs after the pointers, so navigation starts from a widget pressed in this same frame.
  if (in->getButtonDown("Up")) navigate(world, {0, 1});
  if (in->getButtonDown("Down")) navigate(world, {0, -1});
  if (in->getButtonDown("Submit"))
    if (Selectable* s = selected_.get(); s && s->acceptsInput()) s->submit();
}

void UiSystem::render(World& world) {
  RenderSystem* rs = world.system<RenderSystem>();
  if (!rs) return;
  // Laid out again because elements may have moved or changed since beginFrame.
  layoutAll(world);
  world.enabled<Slider>().each([](Slider& s) { s.updateVisuals(); });
  // Tints are set before the graphics are submitted, so a change of selection shows in this frame.
  world.enabled<Selectable>().each([this](Selectable& s) { s.applyTint(&s == selected_.get()); });
  for (Canvas* c : canvases(world)) {
    float scale = c->renderMode == Canvas::RenderMode::ScreenSpace
                      ? c->effectiveScale(c->screenSize())
                      : [&] {
                          // Pixels per canvas unit where the canvas stands.
                          const RectTransform* rt = c->object().getComponent<RectTransform>();
                          Rect local = rt ? rt->rect() : Rect{};
                          // A canvas 2 units high that covers 100 pixels gives 50; without a rect
                          // transform or a height the scale is 1.
                          return local.height > 0 && rt ? rt->screenRect().height / local.height : 1.f;
                        }();
    for (Graphic* g : canvasGraphics(*c)) {
      float a = groupAlpha(g->object());
      if (a <= 0) continue;
      Rect drawn = g->object().getComponent<RectTransform>()->drawnScreenRect(g->screenAngle);
      g->submit(*rs, drawn, a, scale);
    }
  }
}

}  // namespace spire
