#pragma once
// Scenery that turns with the tower: every frame, while the level is drawn bent, it stands at
// the camera rig's x, two tower radii deep, turned about the vertical axis in step with the
// rig's sideways travel, so distant things slide past as the tower would turn.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class staticScenery : public Behaviour<staticScenery> {
 public:
  float rotateAmount = 1;
  float radius = 30;  // copied from the tower every frame
  // The object whose x is followed; unset, the level rules' object (the camera rig), else the
  // main camera.
  Ref<SceneObject> follow;

  void update(float dt) override;
};

}  // namespace spire
