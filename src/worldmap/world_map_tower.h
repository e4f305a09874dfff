#pragma once
// A tower on the globe: tapping it chooses its location in the panel (and it blinks there).
// Its location is set when the globe places it; a completed location's tower is turned into a
// grey leaning ruin a third of its height (ruin(), when placed), which its collapse reveals.
#include <string>

#include "platform/core/component.h"

namespace spire {

struct PointerEvent;

class worldMapTower : public Behaviour<worldMapTower> {
 public:
  std::string sceneName;  // the location's key in the registry
  bool broken = false;    // the location is completed
  void ruin();
  void onPointerDown(const PointerEvent& e) override;
};

}  // namespace spire
