#pragma once
// A level-select marker's button: a tap reports the marker's index (logged, and kept by the
// live GameMap as its last tap).
#include "platform/core/component.h"

namespace spire {

struct PointerEvent;

class MapButton : public Behaviour<MapButton> {
 public:
  int levelIndex = 0;
  void onPointerDown(const PointerEvent& e) override;
};

}  // namespace spire
