#pragma once
// Places a UI element one way in portrait and another in landscape: its anchor (both anchor
// corners) and anchored position switch with the shape of its canvas (portrait when taller than
// wide). Runs in lateUpdate, before the UI system lays out the frame, so a turned window shows
// the other arrangement in the same frame.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class orientationPlacement : public Behaviour<orientationPlacement> {
 public:
  Vec2 portraitAnchor{0.5f, 0.5f}, portraitPosition{0, 0};
  Vec2 landscapeAnchor{0.5f, 0.5f}, landscapePosition{0, 0};

  void start() override { place(); }
  void lateUpdate(float) override { place(); }
  void place();
};

}  // namespace spire
