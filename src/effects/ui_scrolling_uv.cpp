/*
 * Advances a texture offset each frame and writes it to the material of the object's interface
 * image.
 */
#include "effects/ui_scrolling_uv.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/ui/graphics.h"

namespace spire {

void UIScrollingUV::onCreate() { img = Ref<Image>(object().getComponent<Image>()); }

void UIScrollingUV::lateUpdate(float) {
  uvOffset = uvOffset + uvAnimationRate * world().time().unscaledDeltaTime;
  Image* image = img.get();
  if (!image || !image->enabled()) return;
  // Created once, on the first frame with an enabled image lacking a material; later frames reuse
  // it.
  if (!image->material) image->material = Material::create("UI/Default");
  image->material->setTextureOffset(textureName, uvOffset);
}

}  // namespace spire
