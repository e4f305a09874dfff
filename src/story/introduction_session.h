#pragma once
// The introduction's one static: the camera rig its start registered (the camera controller, or
// the leading camera in a level that walks with one), which its end stops when the closing
// sequence takes the camera over. A per-world session part, so a test's world never
// sees the game's rig.
#include "platform/core/ref.h"
#include "platform/core/session.h"

namespace spire {

class cameraController;
class MultidirectionalLeadingCamera;

class introductionSession : public SessionPart<introductionSession> {
 public:
  Ref<cameraController> cam;
  Ref<MultidirectionalLeadingCamera> leadingCam;
};

}  // namespace spire
