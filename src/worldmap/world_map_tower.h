#pragma once
// A tower on the globe: tapping it chooses its location in the panel. Its location is set when
// the globe places it; a completed location's tower stands as a grey ruin, leaning, a third of
// its height (set up before its first frame).
#include <string>

#include "platform/core/component.h"

namespace spire {

struct PointerEvent;

class worldMapTower : public Behaviour<worldMapTower> {
 public:
  std::string sceneName;  // the location's key in the registry
  bool broken = false;    // the location is completed: the tower shows its collapse
  void start() override;
  void onPointerDown(const PointerEvent& e) override;
};

}  // namespace spire
