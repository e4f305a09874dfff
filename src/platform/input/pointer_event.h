#pragma once
// What a pointer message tells the component under the pointer.
#include "platform/math/vec.h"

namespace spire {

class SceneObject;

struct PointerEvent {
  Vec2 position;        // screen pixels from the bottom-left of the window
  Vec2 delta;           // movement since the previous frame, pixels
  int button = 0;       // 0 left / touch, 1 right, 2 middle
  int pointerId = -1;   // -1 the mouse, 0.. touches in the order they went down
  Vec3 worldPoint;      // where the pick met the collider (for a drag: the press point)
  int triangleIndex = -1;  // 3D picks: the triangle of the mesh collider; -1 for 2D
  SceneObject* target = nullptr;  // the object whose collider was picked
};

}  // namespace spire
