/*
 * Negates the local x scale whenever the accumulated world x scale comes out negative.
 */
#include "effects/keep_unmirrored.h"

#include "platform/core/scene_object.h"

namespace spire {

void keepUnmirrored::lateUpdate(float) {
  Transform& t = transform();
  if (t.lossyScale().x >= 0) return;
  Vec3 s = t.localScale();
  t.setLocalScale({-s.x, s.y, s.z});
}

}  // namespace spire
