#pragma once
// Every frame: sends "_Curvature" and keeps the backdrop cylinder behind the tower, scaled so
// its curve matches (a flat or negative curvature leaves the scale alone).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class setCurvature : public Behaviour<setCurvature> {
 public:
  float Curvature = 1;
  Ref<SceneObject> cylinder;
  float s = 1;       // base scale and depth of the cylinder
  float offset = 1;  // extra depth

  void update(float dt) override;
};

}  // namespace spire
