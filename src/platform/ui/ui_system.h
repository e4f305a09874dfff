#pragma once
// The UI service of a world (WorldSystem order 310, after input and rendering in each phase).
// At the start of a frame it lays out groups and routes the pointers and navigation to the
// widgets; in the render phase it submits every enabled canvas to the renderer's screen overlay,
// lowest sorting order first, each tree in child order.
#include <map>
#include <vector>

#include "platform/core/enabled_list.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/math/vec.h"
#include "platform/ui/selectable.h"

namespace spire {

class Canvas;
class Graphic;
class Selectable;
class World;

class UiSystem : public WorldSystem {
 public:
  int order() const override { return 310; }
  void beginFrame(World& world) override;
  void render(World& world) override;
  // Canvases are listed when enabled, so frames do not search the scene for them.
  void attached(World& world) override;
  void componentEnabled(Component& c) override { canvases_.add(c); }
  void componentDisabled(Component& c) override { canvases_.remove(c); }

  // The widget that navigation moves from and confirm clicks.
  Selectable* selected() const { return selected_.get(); }
  void select(Selectable* s) { selected_ = Ref<Selectable>(s); }
  // The topmost raycast target under a screen point belongs to a UI element.
  bool isPointerOverUi(Vec2 screen, World& world);
  // The selectable a press at this point would reach (null when none or covered).
  Selectable* hitTest(World& world, Vec2 screen);

  // Lays out every enabled layout group (done before input and before drawing).
  static void layoutAll(World& world);

 private:
  std::vector<Canvas*> canvases(World& world);
  Graphic* topGraphic(World& world, Vec2 screen);
  void navigate(World& world, Vec2 dir);

  EnabledList<Canvas> canvases_;
  std::map<int, Ref<Selectable>> pressed_;  // by pointer id
  Ref<Selectable> selected_;
};

// Graphics of a canvas in drawing order (nested canvases are drawn on their own).
std::vector<Graphic*> canvasGraphics(const Canvas& c);

}  // namespace spire
