#pragma once
// Frames a fixed stage for whatever shape the window has: the orthographic camera on this object
// is sized and moved so that the `stage` rectangle (world units) fits, whole and centred, inside
// the part of the view given for portrait or for landscape (viewport fractions from the
// bottom-left), leaving the rest of the screen to the UI. Portrait when the view is taller than
// wide. lateUpdate, so a resized or turned window is reframed in the frame it changes.
#include "platform/core/component.h"
#include "platform/render/rect.h"

namespace spire {

class stageFraming : public Behaviour<stageFraming> {
 public:
  Rect stage{-5, -5, 10, 10};
  Rect portraitRegion{0, 0, 1, 1};
  Rect landscapeRegion{0, 0, 1, 1};

  void start() override { frame(); }
  void lateUpdate(float) override { frame(); }
  void frame();

  // The camera's half height and centre that fit `stage` into `region` at this aspect (pure).
  struct Framing {
    float orthographicSize;
    Vec2 centre;
  };
  static Framing fit(Rect stage, Rect region, float aspect);
};

}  // namespace spire
