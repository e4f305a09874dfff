/*
 * Draws the generator's streaming state as outlines and a text label. The key only flips the shown
 * flag; drawing happens in lateUpdate, which builds a root object and label on the first shown
 * frame and again if the root has gone. Outlines come from a pool of line renderers that is
 * refilled from index 0 each frame, and the leftovers are switched off. The generator's fields are
 * read and not changed.
 */
#include "generation/streaming_overlay.h"

#include <set>
#include <string>

#include "generation/level_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/text.h"

namespace spire {

namespace {

constexpr int kF3 = 60;  // SDL_SCANCODE_F3
constexpr float kWidth = 0.5f;
const Rgba kCellColour{0.3f, 1, 0.45f, 0.9f}, kWindowColour{1, 0.85f, 0.2f, 0.9f}, kFloorColour{1, 0.3f, 0.3f, 0.9f};

}  // namespace

void streamingOverlay::update(float) {
  if (auto* input = world().system<InputSystem>())
    if (input->getKeyDown(kF3)) setShown(!shown);
}

void streamingOverlay::setShown(bool on) {
  shown = on;
  // Before the first shown frame there is no root to switch; later, this hides or shows its child
  // lines and label together.
  if (SceneObject* r = root_.get()) r->setActive(on);
}

streamingOverlay::counts streamingOverlay::countCopies(const levelGenerator& gen) {
  counts c;
  // A set, so a copy listed more than once in currentlyVisible counts once.
  std::set<SceneObject*> live;
  for (const auto& v : gen.currentlyVisible)
    if (SceneObject* o = v.obj.get(); o && o->activeSelf()) live.insert(o);
  c.live = static_cast<int>(live.size());
  for (const auto* grid : {&gen.currentMap, &gen.fillerTiles})
    for (const auto& t : grid->cells)
      if (SceneObject* o = t.spawned ? t.obj.get() : nullptr; o && !o->activeSelf()) ++c.hidden;
  c.destroyed = gen.destroyedCopies;
  return c;
}

// Grows the pool up to index i and returns that line switched on, since an earlier frame may have
// parked it. New lines become children of root_, so lateUpdate makes the root first.
LineRenderer& streamingOverlay::line(size_t i) {
  while (lines_.size() <= i) {
    SceneObject& o = world().createObject("overlay line", root_.get());
    auto& l = o.addComponent<LineRenderer>();
    l.loop = true;
    l.startWidth = l.endWidth = kWidth;
    l.sortingOrder = 100;
    lines_.push_back(Ref<LineRenderer>(l));
  }
  LineRenderer* l = lines_[i].get();
  l->object().setActive(true);
  return *l;
}

void streamingOverlay::lateUpdate(float) {
  if (!shown) return;
  if (!generator) generator = Ref<levelGenerator>(object().getComponent<levelGenerator>());
  const levelGenerator* gen = generator.get();
  if (!gen) return;
  if (!root_) {
    // Also after a regeneration, which clears the generator's object.
    lines_.clear();
    SceneObject& r = world().createObject("streaming overlay", &object());
    root_ = Ref<SceneObject>(r);
    SceneObject& t = world().createObject("overlay counts", &r);
    Text& text = t.addComponent<Text>();
    text.space = TextSpace::Screen;
    text.fontSize = 18;
    text.alignment = TextAnchor::UpperLeft;
    text.rectSize = {700, 60};
    t.transform().setPosition({360, 40, 0});
    label_ = Ref<Text>(text);
  }
  const float w = gen->tileSize.x, h = gen->tileSize.y;
  const Vec3 origin = gen->mapParent ? gen->mapParent->transform().position() : Vec3{};
  auto rect = [&](LineRenderer& l, float x0, float y0, float x1, float y1, Rgba c) {
    l.startColor = l.endColor = c;
    // Set each time because this pooled line may have been the open floor line in the last frame.
    l.loop = true;
    l.setPositions({origin + Vec3{x0, y0, -1}, origin + Vec3{x1, y0, -1}, origin + Vec3{x1, y1, -1}, origin + Vec3{x0, y1, -1}});
  };
  size_t n = 0;
  // Every placed copy's cell: it hangs from (x w + shift, r h).
  std::set<const SceneObject*> seen;
  for (const auto& v : gen->currentlyVisible) {
    const SceneObject* o = v.obj.get();
    if (!o || !o->activeSelf() || !seen.insert(o).second) continue;
    // Filler copies keep their row relative to the window, the others an absolute one. A filler
    // with x 0 stands just right of the tower, at column tileCount.x; otherwise it stands at
    // column -1.
    const int row = v.filler ? gen->mapOffset + v.row : v.row;
    const int col = v.filler ? (v.x == 0 ? gen->tileCount.x : -1) : v.x;
    // Odd rows sit half a cell to the right: with w = 4, row 3 and column 2 start at x = 10.
    const float x0 = col * w + (row % 2 ? w / 2 : 0), top = row * h;
    rect(line(n++), x0 + 0.6f, top - h + 0.6f, x0 + w - 0.6f, top - 0.6f, kCellColour);
  }
  // The window's rows, and the row where the newest floor starts.
  const float W = static_cast<float>(gen->tileCount.x);
  // A cell hangs down from its row's height, so the window starts one row lower: offset 4 with 6
  // rows covers rows 4 to 9, from 3h to 9h. The width takes in both filler columns and the
  // half-cell shift.
  const float bottom = (gen->mapOffset - 1) * h, top = (gen->mapOffset + gen->tileCount.y - 1) * h;
  rect(line(n++), -w, bottom, (W + 1.5f) * w, top, kWindowColour);
  const float floorLine = (gen->currentFloorIndex * gen->tileCount.y - 1) * h;
  LineRenderer& f = line(n++);
  f.loop = false;
  f.startColor = f.endColor = kFloorColour;
  f.setPositions({origin + Vec3{-2 * w, floorLine, -1}, origin + Vec3{(W + 2.5f) * w, floorLine, -1}});
  // Fewer copies than last frame leave spare lines, which are kept for reuse.
  for (size_t i = n; i < lines_.size(); ++i)
    if (LineRenderer* l = lines_[i].get()) l->object().setActive(false);

  if (Text* t = label_.get()) {
    const counts c = countCopies(*gen);
    t->text = "copies: " + std::to_string(c.live) + " live, " + std::to_string(c.hidden) + " hidden, " +
              std::to_string(c.destroyed) + " destroyed\nwindow rows " + std::to_string(gen->mapOffset) + "-" +
              std::to_string(gen->mapOffset + gen->tileCount.y - 1) + ", floor " +
              std::to_string(gen->currentFloorIndex) + " from row " +
              std::to_string(gen->currentFloorIndex * gen->tileCount.y);
  }
}

}  // namespace spire
