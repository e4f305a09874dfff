#pragma once
// Every frame: the world bends around the world x of this object ("_BendCenter"), so whatever
// the view is centred on stays flat and upright.
#include "platform/core/component.h"

namespace spire {

class updateBendCenter : public Behaviour<updateBendCenter> {
 public:
  void update(float dt) override;
};

}  // namespace spire
