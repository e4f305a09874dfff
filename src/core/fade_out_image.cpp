/*
 * Advances a timer, maps its progress to the image's alpha and destroys the object once progress
 * passes 1.
 */
#include "core/fade_out_image.h"

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace spire {

void fadeOutImage::onCreate() {
  if (Image* i = image.get()) {
    color = i->color;
    color.a = 1;
    i->color = color;
  }
}

void fadeOutImage::update(float dt) {
  timer += dt;
  t = time > 0 ? timer / time : 2;  // no duration: gone in the first frame
  if (Image* i = image.get()) {
    // Read afresh so that colour changes made elsewhere survive; only alpha is replaced.
    color = i->color;
    color.a = curve.evaluate(t);
    i->color = color;
  }
  if (t > 1) world().destroy(object());
}

}  // namespace spire
