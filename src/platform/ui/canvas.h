#pragma once
// A canvas is the root of a UI tree. Screen-space canvases cover the window and scale their
// reference resolution to it; world-space canvases stand in the scene and are drawn through the
// main camera. Disabling the canvas hides its whole tree at once and stops its input.
#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render/rect.h"

namespace spire {

class Canvas : public Behaviour<Canvas> {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };
  enum class ScaleMode {
    ConstantPixelSize,  // one canvas unit is `scaleFactor` pixels
    MatchWidthOrHeight, // blend between fitting the width (0) and the height (1), logarithmically
    Expand,             // the whole reference area fits, in portrait and landscape alike
  };
  RenderMode renderMode = RenderMode::ScreenSpace;
  ScaleMode scaleMode = ScaleMode::Expand;
  Vec2 referenceResolution{540, 960};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;      // ConstantPixelSize only
  int sortingOrder = 0;       // higher draws later, on top, and takes the pointer first
  // World space: world units per canvas unit; the canvas' own RectTransform gives its size and
  // its object's position places its pivot.
  float worldUnitsPerUnit = 0.01f;

  // Pixels per canvas unit for a screen of this size.
  float effectiveScale(Vec2 screen) const;
  // The canvas' rectangle in its own units (screen space: the whole window).
  Rect canvasRect() const;
  // Canvas units to screen pixels.
  Vec2 toScreen(Vec2 canvasPoint) const;
  Rect toScreen(Rect canvasRect) const;
  Vec2 screenSize() const;

  void onEnable() override;  // makes sure the world has a UI system
};

}  // namespace spire
