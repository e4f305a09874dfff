#pragma once
// Keeps a world rectangle whole in an orthographic camera's view whatever the screen's shape:
// after every frame's updates it centres the camera on the area and picks the smallest size that
// shows all of it (with `margin` units around), so a tall phone screen widens the view instead of
// cutting the sides off. Set up on a scene's camera by the scene data.
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

class fitCameraToArea : public Behaviour<fitCameraToArea> {
 public:
  Vec2 center{0, 0};
  Vec2 size{10, 10};  // world units
  float margin = 1;

  void lateUpdate(float dt) override;

  // The orthographic size (half the view's height) that shows an area of `size` plus `margin`
  // on a screen `aspect` (width / height) wide.
  static float sizeToFit(Vec2 size, float margin, float aspect);
};

}  // namespace spire
