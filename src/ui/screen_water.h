#pragma once
// The rising water over the whole width of the screen, in the HUD canvas: every frame after the
// camera has moved, the crest image's top edge is put at the screen height of the water surface
// (the HUD's water object in the world) and the deep body fills the screen below it. Drawn flat
// in screen space, so it covers the tower and the sky alike in any screen shape, where a sprite
// in the world would bend around the tower with it. The crest repeats sideways at `crestScale`
// canvas units a pixel.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Camera;
class Image;
class RectTransform;
class SceneObject;

class screenWater : public Behaviour<screenWater> {
 public:
  Ref<SceneObject> surface;  // its world y is the water line
  Ref<Camera> camera;        // unset: the main camera
  Ref<RectTransform> crest, body;
  Ref<Image> crestImage;
  float crestScale = 3;      // canvas units per crest pixel
  float crestPixels = 32;    // the crest art's height; the body starts a pixel above its bottom

  void lateUpdate(float dt) override;

  // Where the water line is, as a share of the screen's height from the bottom (may lie outside
  // 0..1), for a camera at rigY showing halfHeight units above and below it.
  static float screenShare(float waterY, float rigY, float halfHeight);
};

}  // namespace spire
