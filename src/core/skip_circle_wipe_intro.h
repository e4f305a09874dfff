#pragma once
// Opens the wipe at once when its scene is created, so the scene shows without the opening.
#include "platform/core/component.h"

namespace spire {

class skipCircleWipeIntro : public Behaviour<skipCircleWipeIntro> {
 public:
  void onCreate() override;
};

}  // namespace spire
