#include "ui/screen_water.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace spire {

float screenWater::screenShare(float waterY, float rigY, float halfHeight) {
  if (halfHeight <= 0) return 0;
  return (waterY - rigY) / (2 * halfHeight) + 0.5f;
}

void screenWater::lateUpdate(float) {
  SceneObject* s = surface.get();
  Camera* cam = camera.get();
  if (!cam) cam = Camera::main(world());
  if (!s || !cam) return;
  // Held to just past the screen's edges: a water line far off screen needs no farther anchor.
  const float share = std::clamp(
      screenShare(s->transform().position().y, cam->drawnPosition().y, cam->orthographicSize), -0.5f, 1.5f);
  if (RectTransform* c = crest.get()) {
    c->anchorMin = {0, share};
    c->anchorMax = {1, share};
    c->pivot = {0.5f, 1};
    c->sizeDelta = {0, crestPixels * crestScale};
    c->setAnchoredPosition({0, 0});
    if (Image* im = crestImage.get(); im && im->sprite && im->sprite->texture) {
      // Repeats across the screen at whole pixels: one tile is the art's width at crestScale.
      if (!im->material) im->material = Material::create("UI/Default");
      const float tile = float(im->sprite->texture->width()) * crestScale;
      im->material->setTextureScale("_MainTex", {std::max(1.0f, c->size().x / tile), 1});
    }
  }
  if (RectTransform* b = body.get()) {
    b->anchorMin = {0, 0};
    b->anchorMax = {1, std::max(0.0f, share)};
    b->pivot = {0.5f, 0};
    // Its top tucks under the crest's bottom row, which is the body's colour.
    b->sizeDelta = {0, -(crestPixels - 1) * crestScale};
    b->setAnchoredPosition({0, 0});
    if (auto* im = b->object().getComponent<Image>()) im->setEnabled(b->size().y > 0);
  }
}

}  // namespace spire
