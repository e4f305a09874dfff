/*
 * Builds the two corner arrows under one canvas-wide parent and hands their images to the
 * behaviour on that parent, which is given one colour for a held input and one for a free input.
 */
#include "scenes/press_marks.h"

#include <string>

#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_parts.h"
#include "ui/button_press_indicators.h"

namespace spire {

void addPressMarks(Scene& scene, SceneObject& canvas) {
  SceneObject& marks = scene.createObject("Press marks", &canvas);
  marks.addComponent<RectTransform>().stretch();
  auto& indicators = marks.addComponent<buttonPressIndicators>();
  // Gold while held, a faint white otherwise: the same arrows as the touch halves, smaller.
  indicators.heldColor = {1, 0.86f, 0.45f, 1};
  indicators.notHeldColor = {1, 1, 1, 0.3f};
  for (bool isRight : {false, true}) {
    const char* art = isRight ? "touch_right" : "touch_left";
    SceneObject& o = scene.createObject(isRight ? "Press mark right" : "Press mark left", &marks);
    // The corner is the bottom one on the mark's own side and the horizontal offset changes sign
    // with it, so each 64-unit arrow sits 16 units in from both edges at any canvas width.
    placeRect(o, {64, 64}, {isRight ? 1.0f : 0.0f, 0}, {isRight ? 1.0f : 0.0f, 0}, {isRight ? -16.0f : 16.0f, 16});
    auto& image = o.addComponent<Image>();
    image.sprite = Sprite::fromTexture(Texture::load(assets::path(std::string("images/hud/") + art + ".png")));
    image.raycastTarget = false;  // presses go through to the touch halves
    (isRight ? indicators.right : indicators.left) = Ref<Image>(&image);
  }
}

}  // namespace spire
