/*
 * Advances a texture offset each frame and hands it to the object's mesh renderer.
 */
#include "effects/scrolling_uv.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace spire {

void ScrollingUV::onCreate() { renderer = Ref<MeshRenderer>(object().getComponent<MeshRenderer>()); }

void ScrollingUV::lateUpdate(float) {
  // The offset grows even while the renderer is disabled, so scrolling resumes further along.
  uvOffset = uvOffset + uvAnimationRate * world().time().unscaledDeltaTime;
  if (auto* r = renderer.get(); r && r->enabled()) r->materialAt(materialIndex).setTextureOffset(textureName, uvOffset);
}

}  // namespace spire
