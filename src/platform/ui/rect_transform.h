#pragma once
// The placement of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of its own rectangle), a position of the pivot relative to the anchors and a
// size added to the anchors' span. Units are canvas units; the canvas turns them into pixels.
#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render/rect.h"

namespace spire {

class Canvas;

class RectTransform : public Behaviour<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Fills the parent (anchors at the corners, no extra size).
  void stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }
  // Sets the size along the anchors' span (what Unity calls SetSizeWithCurrentAnchors).
  void setSize(Vec2 size);

  // The rectangle in the canvas' units, relative to the canvas' bottom-left, including the
  // objects' local x/y scale about each pivot. A root element takes the canvas' rectangle.
  Rect canvasRect() const;
  // The rectangle in screen pixels (bottom-left origin), through the canvas.
  Rect screenRect() const;
  // Its own size (rect width and height in canvas units, before scale).
  Vec2 size() const;
  Canvas* canvas() const;

 private:
  Rect parentRect(Vec2& parentScale) const;
};

}  // namespace spire
