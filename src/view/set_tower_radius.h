#pragma once
// The tower's bending parameters. Before its first frame the newest instance registers itself
// (drawing a fresh "_noiseOffset" when none was registered); after every frame's updates it
// writes "_EnableBending", "_Radius", "_Slope", "_Slope2" and "_BackgroundDepth" for every
// world shader. Side levels switch `enableBending` off and on again; the value the shaders see
// is `bendingIsEnabled`, which only toggleBending changes after the start.
// The registered tower going away (its scene unloaded) switches the bending off.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"

namespace spire {

class setTowerRadius : public Behaviour<setTowerRadius> {
 public:
  static inline SelfRef<setTowerRadius> self;

  float Radius = 30;
  float Slope = -0.16f;
  float Slope2 = 1.7f;
  float backgroundDepth = 0;
  bool enableBending = true;
  bool bendingIsEnabled = true;

  void onCreate() override;
  void onDestroy() override;
  void start() override;
  void lateUpdate(float dt) override;
  void toggleBending() { bendingIsEnabled = !bendingIsEnabled; }
};

}  // namespace spire
