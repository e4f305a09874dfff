#pragma once
// Shifts what a camera counts as seen without moving its picture: before the camera draws, its
// culling matrix becomes its view-projection times a translation by `offset`, so objects are
// kept or dropped as if the camera stood `offset` away (pieces bent into view from the side
// stay drawn). Hooked on every camera beginning to render, as the render pipeline offers.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Camera;

class customCameraCulling : public Behaviour<customCameraCulling> {
 public:
  Ref<Camera> _camera;  // unset: the camera on this object
  Vec3 offset;

  void start() override;
  void onDestroy() override;
  // Applies the offset to whichever camera begins rendering.
  void translateCull(Camera& camera) const;
};

}  // namespace spire
