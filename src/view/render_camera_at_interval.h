#pragma once
// A camera that draws only `FPS` times a second (a slow backdrop into a render texture, say):
// a repeating call switches `renderCam` on, and it switches itself off again once it has drawn.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Camera;

class renderCameraAtInterval : public Behaviour<renderCameraAtInterval> {
 public:
  float FPS = 5;
  Ref<Camera> renderCam;  // unset: the camera on this object

  void start() override;
  void onDestroy() override;
  void Render();
};

}  // namespace spire
