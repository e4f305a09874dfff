#pragma once
// Scrolls the texture of the object's interface image like ScrollingUV, on unscaled time. An image
// drawn with the shared default material first gets a material of its own, so one scrolling
// image does not drag every other image with it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Image;

class UIScrollingUV : public Behaviour<UIScrollingUV> {
 public:
  Vec2 uvAnimationRate{1, 0};
  std::string textureName = "_MainTex";
  Vec2 uvOffset{0, 0};
  Ref<Image> img;  // found on creation

  void onCreate() override;
  void lateUpdate(float dt) override;
};

}  // namespace spire
