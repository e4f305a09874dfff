#include "ui/block_menu.h"

#include "core/sound_cues.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "ui/block_layout.h"
#include "ui/move_on_click.h"

namespace spire {

namespace {
void setSize(SceneObject& o, Vec2 size) {
  if (auto* rt = o.getComponent<RectTransform>()) {
    rt->sizeDelta = size;
    rt->apply();
  }
}
Vec2 sizeOf(SceneObject& o, Vec2 fallback) {
  auto* rt = o.getComponent<RectTransform>();
  return rt ? rt->sizeDelta : fallback;
}
}  // namespace

SceneObject* blockMenu::blockAt(int col, int row) const {
  if (!spawned() || col < 0 || row < 0 || col >= gridSize.x || row >= gridSize.y) return nullptr;
  if (SceneObject* b = spawnedButtons[cell(col, row)].get()) return b;
  return spawnedBlocks[cell(col, row)].get();
}

SceneObject* blockMenu::firstButton() const {
  if (!spawned() || buttons.empty()) return nullptr;
  Vec2i pos{blockLayout::wrapIndex(buttons[0].pos.x, gridSize.x), blockLayout::wrapIndex(buttons[0].pos.y, gridSize.y)};
  return spawnedButtons[cell(pos.x, pos.y)].get();
}

void blockMenu::onCreate() {
  if (!spawned()) spawnBlocks();
  hide();
}

float blockMenu::screenHeight() const {
  // Menus live in canvas units, so "off the screen" is measured in the canvas' height.
  if (auto* rt = object().getComponent<RectTransform>())
    if (Canvas* c = rt->canvas()) return c->canvasRect().height;
  if (auto* rs = world().system<RenderSystem>()) return rs->screenSize().y;
  return RenderSystem::defaultScreenSize().y;
}

void blockMenu::spawnBlocks() {
  if (gridSize.x <= 0 || gridSize.y <= 0) {
    debugLog::error("blockMenu: grid needs at least one column and one row");
    return;
  }
  const size_t cells = size_t(gridSize.x) * size_t(gridSize.y);
  spawnedBlocks.assign(cells, {});
  spawnedButtons.assign(cells, {});
  blockPos.assign(cells, {});
  const float screen = screenHeight();

  SceneObject* blockTemplate = block.get();
  if (!blockTemplate) debugLog::error("blockMenu: no block template");
  for (int i = 0; i < gridSize.y; ++i)
    for (int j = 0; j < gridSize.x; ++j) {
      places& p = blockPos[cell(j, i)];
      p.shown = blockLayout::shownPosition(blockSize, gridSize, j, i);
      p.hidden = blockLayout::hiddenPosition(blockSize, gridSize, j, i, screen);
      if (!blockTemplate) continue;
      SceneObject& b = world().instantiate(*blockTemplate, &object());
      setSize(b, blockSize);
      b.setAsFirstSibling();  // behind the buttons
      if (auto* m = b.getComponent<moveOnClick>()) m->target = p.hidden;  // a pressed block flies off
      spawnedBlocks[cell(j, i)] = Ref<SceneObject>(b);
    }

  SceneObject* buttonTemplate = buttonBlock.get();
  if (!buttonTemplate && !buttons.empty()) debugLog::error("blockMenu: no button block template");
  for (const button& def : buttons) {
    if (!buttonTemplate) break;
    SceneObject& b = world().instantiate(*buttonTemplate, &object());
    if (auto* btn = b.getComponentInChildren<Button>(true)) btn->onClick = def.action;
    if (auto* label = b.getComponentInChildren<UiText>(true)) label->text = def.name;
    setSize(b, def.customSize == Vec2{0, 0} ? blockSize : def.customSize);
    Vec2i pos{blockLayout::wrapIndex(def.pos.x, gridSize.x), blockLayout::wrapIndex(def.pos.y, gridSize.y)};
    spawnedButtons[cell(pos.x, pos.y)] = Ref<SceneObject>(b);
    // The plain blocks it covers go at once, so the wall never shows them behind the button.
    for (Vec2i c : blockLayout::coveredCells(pos, sizeOf(b, blockSize).x, blockSize.x, gridSize.x))
      if (SceneObject* covered = spawnedBlocks[cell(c.x, c.y)].get()) {
        world().destroyImmediate(*covered);
        spawnedBlocks[cell(c.x, c.y)] = {};
      }
  }
}

void blockMenu::show() {
  stopAllRoutines();
  object().setActive(true);
  startRoutine(show(true));
}

void blockMenu::hide() {
  stopAllRoutines();
  startRoutine(show(false));
}

void blockMenu::showAnimation(bool on) {
  soundCues::playSound(world(), "menu open");
  object().setActive(true);
  stopAllRoutines();
  startRoutine(show(on));
}

void blockMenu::showInstant(bool on) {
  for (int i = 0; i < gridSize.y; ++i)
    for (int j = 0; j < gridSize.x; ++j)
      if (SceneObject* b = blockAt(j, i)) {
        const places& p = blockPos[cell(j, i)];
        b->transform().setLocalPosition(on ? p.shown : p.hidden);
      }
  object().setActive(on);
}

void blockMenu::Clear() {
  object().setActive(true);
  for (auto* grid : {&spawnedBlocks, &spawnedButtons})
    for (Ref<SceneObject>& r : *grid)
      if (SceneObject* o = r.get()) world().destroyImmediate(*o);
}

Routine blockMenu::show(bool on) {
  timer = 0;
  while (timer <= transitionTime) {
    timer += world().time().unscaledDeltaTime;
    for (int i = 0; i < gridSize.y; ++i)
      for (int j = 0; j < gridSize.x; ++j) {
        SceneObject* b = blockAt(j, i);
        if (!b) continue;
        const places& p = blockPos[cell(j, i)];
        float f = blockLayout::flightFraction(timer, transitionTime, blockLayout::blockDelay(gridSize, j, i), on);
        b->transform().setLocalPosition(mathf::lerp(p.shown, p.hidden, f));
        b->transform().setLocalRotation(Quat::euler(0, 0, f * 180));
      }
    co_await nextFrame();
  }
  // Blocks that start late (a delay above 1.5) would still be under way when the loop ends:
  // every block lands exactly where it belongs before it is set upright.
  for (int i = 0; i < gridSize.y; ++i)
    for (int j = 0; j < gridSize.x; ++j)
      if (SceneObject* b = blockAt(j, i)) {
        const places& p = blockPos[cell(j, i)];
        b->transform().setLocalPosition(on ? p.shown : p.hidden);
        b->transform().setLocalRotation(Quat::identity());
      }
  if (!on) object().setActive(false);
}

}  // namespace spire
