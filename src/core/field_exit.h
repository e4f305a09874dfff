#pragma once
// The bottom of a field: once the main camera has come down to y = 0 or below, it asks the scene
// loader for targetScene (every frame; requests during the change are dropped). Its trigger only
// writes to the log.
#include <string>

#include "platform/core/component.h"

namespace spire {

class fieldExit : public Behaviour<fieldExit> {
 public:
  std::string targetScene;

  void update(float dt) override;
  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace spire
