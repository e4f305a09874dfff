#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
// `rect` is in pixels with its origin at the TOP-left of the image (y grows downward, as in
// image files and Tiled tilesets). `pivot` is in 0..1 of the rect with (0, 0) at its bottom-left
// corner; the pivot sits on the object's origin. The world size is rect size / pixelsPerUnit.
#include <memory>

#include "platform/math/vec.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace spire {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // The whole texture, pivot at its centre unless given.
  static Sprite fromTexture(std::shared_ptr<Texture> t, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f}) {
    Sprite s;
    s.rect = t ? Rect{0, 0, float(t->width()), float(t->height())} : Rect{};
    s.texture = std::move(t);
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
  }
  bool valid() const { return texture && rect.width > 0 && rect.height > 0 && pixelsPerUnit > 0; }
  Vec2 size() const { return pixelsPerUnit > 0 ? Vec2{rect.width, rect.height} / pixelsPerUnit : Vec2{}; }
  // Texture coordinates of the rect: min = bottom-left, max = top-right.
  Vec2 uvMin() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {};
    return {rect.x / texture->width(), 1.0f - (rect.y + rect.height) / texture->height()};
  }
  Vec2 uvMax() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {1, 1};
    return {(rect.x + rect.width) / texture->width(), 1.0f - rect.y / texture->height()};
  }
  bool operator==(const Sprite& o) const {
    return texture == o.texture && rect == o.rect && pivot == o.pivot && pixelsPerUnit == o.pixelsPerUnit;
  }
};

}  // namespace spire
