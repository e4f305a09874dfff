#pragma once
// A canvas is the root of a UI tree. A screen-space canvas covers the window: its Transform is
// kept centred on the window and scaled so that world coordinates below it are screen pixels,
// while its children work in canvas units (the reference resolution fitted to the window). A
// world-space canvas stands in the scene where its Transform puts it (scale it down to fit world
// units) and is drawn through the main camera. Disabling it hides its whole tree at once.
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

  // Pixels per canvas unit for a screen of this size (1 in world space).
  float effectiveScale(Vec2 screen) const;
  // The canvas' size in its own units (screen space: the window; world space: its rect).
  Rect canvasRect() const;
  Vec2 screenSize() const;
  // Screen pixels of a world point of this canvas' tree.
  Vec2 worldToScreen(Vec3 world) const;
  // Centres and scales a screen-space canvas on the window (the UI system does it each pass).
  void placeOnScreen();

  void onEnable() override;  // makes sure the world has a UI system
};

}  // namespace spire
