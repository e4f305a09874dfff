#include "ui/stacked_menu.h"

#include "core/sound_cues.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "ui/menu_manager.h"

namespace spire {

SceneObject* stackedMenu::blockOf(size_t i) const {
  auto it = spawnedButtons.find(i);
  return it == spawnedButtons.end() ? nullptr : it->second.get();
}

void stackedMenu::onCreate() {
  if (!spawned) spawnBlocks();
}

void stackedMenu::start() {
  if (menuManager* m = menuManager::self.get()) curve = m->menuTransition;
  else curve = AnimationCurve::easeInOut(0, 0, 1, 1);
}

void stackedMenu::spawnBlocks() {
  spawnedButtons.clear();
  spawned = true;
  SceneObject* tmpl = buttonBlock.get();
  VerticalLayoutGroup* group = layoutGroup.get();
  if (!tmpl || !group) {
    debugLog::error("stackedMenu: needs a button block template and a layout group");
    return;
  }
  Random& random = world().random();
  for (size_t i = 0; i < buttons.size(); ++i) {
    button& def = buttons[i];
    if (!def.enabled) continue;
    SceneObject& b = world().instantiate(*tmpl, &group->object());
    if (auto* btn = b.getComponentInChildren<Button>(true)) btn->onClick = def.buttonAction;
    if (auto* label = b.getComponentInChildren<UiText>(true)) label->text = def.name;
    Vec2 base = def.customSize == Vec2{0, 0} ? blockSize : def.customSize;
    // The draw order is part of the look: a seed always builds the same stack.
    float w = base.x + random.rangeFloat(xOffset.x, xOffset.y);
    float h = base.y;
    float turn = random.rangeFloat(randomRotation.x, randomRotation.y);
    float depth = random.rangeFloat(zOffset.x, zOffset.y);
    if (auto* rt = b.getComponent<RectTransform>()) rt->sizeDelta = {w, h};
    b.transform().setLocalRotation(Quat::euler(0, turn, 0));
    b.transform().setLocalPosition({0, 0, -depth});
    if (auto* mesh = b.getComponentInChildren<MeshRenderer>(true)) {
      mesh->transform().setLocalScale({w, h, h});
      mesh->transform().setLocalPosition({0, 0, h * 0.5f + 1});
    }
    def.originalPos = {0, 0, 0};
    spawnedButtons[i] = Ref<SceneObject>(b);
  }
}

void stackedMenu::setButtonPos(button& b) {
  auto index = size_t(&b - buttons.data());
  SceneObject* o = index < buttons.size() ? blockOf(index) : nullptr;
  if (!o) return;
  Random& random = world().random();
  b.originalPos = o->transform().position();
  Vec3 v;
  do {
    Vec2 c = random.insideUnitCircle().normalized();
    v = random.insideUnitSphere() + Vec3{c.x, c.y, 0};
  } while (v.length() < 1);
  b.offsetPos = b.originalPos + v * (0.5f * animationOffset);
  b.originalRot = o->transform().localRotation();
  b.offsetRot = b.originalRot * Quat::euler(random.insideUnitSphere() * (360 * animationOffset));
}

void stackedMenu::hide() {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].enabled && buttons[i].originalPos == Vec3{0, 0, 0}) setButtonPos(buttons[i]);
  stopAllRoutines();
  startRoutine(show(false));
}

void stackedMenu::show() {
  stopAllRoutines();
  startRoutine(show(true));
}

void stackedMenu::showAnimation(bool on) {
  soundCues::playSound(world(), "menu open");
  stopAllRoutines();
  startRoutine(show(on));
}

void stackedMenu::showInstant(bool on) {
  VerticalLayoutGroup* group = layoutGroup.get();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (SceneObject* o = blockOf(i)) {
      if (group) o->setParent(&group->object());
      o->transform().setPosition(buttons[i].originalPos);
    }
}

void stackedMenu::Reset() {
  for (auto& [i, r] : spawnedButtons)
    if (SceneObject* o = r.get()) world().destroyImmediate(*o);
  spawnBlocks();
}

Routine stackedMenu::show(bool on) {
  // The layout group would pull scattered blocks straight back into the stack.
  if (!on)
    if (VerticalLayoutGroup* g = layoutGroup.get()) g->setEnabled(false);
  timer = 0;
  while (timer <= transitionTime) {
    timer += world().time().unscaledDeltaTime;
    int n = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
      SceneObject* o = blockOf(i);
      if (!buttons[i].enabled || !o) continue;
      const button& b = buttons[i];
      float x = timer * 2.5f / transitionTime - float(n++);
      float c = mathf::clamp01(curve.evaluate(on ? 1 - x : x));
      o->transform().setPosition(mathf::lerp(b.originalPos, b.offsetPos, c));
      o->transform().setRotation(Quat::slerp(b.originalRot, b.offsetRot, c));
      // Each block of a pass gets a frame of its own, so the blocks follow one another.
      co_await nextFrame();
    }
    if (n == 0) co_await nextFrame();  // nothing to move: still one pass a frame
  }
  if (on)
    if (VerticalLayoutGroup* g = layoutGroup.get()) g->setEnabled(true);
}

}  // namespace spire
