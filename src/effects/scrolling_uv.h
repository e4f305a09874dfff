#pragma once
// Scrolls a texture on the object's mesh renderer: after every frame's updates the offset grows by
// uvAnimationRate x the unscaled frame step, so water and clouds keep moving under a pause menu.
// The renderer's own copy of material `materialIndex` gets the offset, never the shared one.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class MeshRenderer;

class ScrollingUV : public Behaviour<ScrollingUV> {
 public:
  int materialIndex = 0;
  Vec2 uvAnimationRate{1, 0};  // texture units per second
  std::string textureName = "_MainTex";
  Ref<MeshRenderer> renderer;  // found on creation
  Vec2 uvOffset{0, 0};

  void onCreate() override;
  void lateUpdate(float dt) override;
};

}  // namespace spire
