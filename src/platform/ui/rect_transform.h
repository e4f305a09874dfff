#pragma once
// The placement of a UI element inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of its own rectangle), the pivot's offset from the anchors and a
// size added to the anchors' span. The element's Transform carries the result: its local
// position is the pivot's place relative to the parent's pivot, so the usual transform calls
// (position, rotation, scale, animation of the world position) move UI elements too. Under a
// screen-space canvas world coordinates are screen pixels.
#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render/rect.h"

namespace spire {

class Canvas;

class RectTransform : public Behaviour<RectTransform> {
 public:
  // Changes to these take effect at the UI system's next pass, or at once with apply().
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The pivot's offset from the anchors' reference point. Reading it picks up any move made
  // through the Transform since the last pass.
  Vec2 anchoredPosition();
  void setAnchoredPosition(Vec2 p);
  // Fills the parent (anchors at the corners, no extra size, centred).
  void stretch();
  // Sets the size along the current anchors.
  void setSize(Vec2 size);
  // Places the Transform from the anchors, size and anchored position.
  void apply();

  // Its rectangle in its own space: the pivot at the origin.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The bounds on screen in pixels, bottom-left origin (rotation makes them grow).
  Rect screenRect() const;
  // The rectangle as drawn: unturned, centred where the element's centre is on screen, with the
  // element's turn in the screen plane (radians, counter-clockwise) in `angle`. Equals
  // screenRect() when the element is upright.
  Rect drawnScreenRect(float& angle) const;
  // The bounds in the canvas' units with the canvas' bottom-left at the origin.
  Rect canvasRect() const;
  Canvas* canvas() const;

 private:
  Vec2 anchorReference() const;
  Vec2 anchored_{0, 0};
  Vec2 lastLocal_{0, 0};  // the local position this component last wrote
};

// The rectangle children are placed in: an object's own rect around its pivot.
Rect localRectOf(const SceneObject& o);
// A canvas that is not itself placed inside another element's rectangle.
bool isRootCanvas(const SceneObject& o);

}  // namespace spire
