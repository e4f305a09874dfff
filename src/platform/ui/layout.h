#pragma once
// Stacks the active children (those with a rect transform) from the top down. Disabling the
// component leaves the children where they are, free for animation.
#include "platform/core/component.h"

namespace spire {

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup> {
 public:
  enum class Align { Left, Center, Right };
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  Align childAlignment = Align::Center;
  bool controlChildWidth = false;  // stretch children to the inner width
  // Places the children now (the UI system does it every frame before drawing).
  void layout();
};

}  // namespace spire
