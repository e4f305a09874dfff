#include "scenes/mechanism_art.h"

#include <string>

#include "platform/core/asset_paths.h"
#include "platform/render/texture.h"

namespace spire::mechanismArt {

namespace {
std::shared_ptr<Texture> loadPixelArt(const std::string& file, WrapMode wrap) {
  auto t = Texture::load(assets::path("images/" + file));
  if (t) {
    t->filter = FilterMode::Point;
    t->wrap = wrap;
  }
  return t;
}

const std::shared_ptr<Texture>& sheet() {
  // process-wide: a loaded picture, the same in every world
  static std::shared_ptr<Texture> t = loadPixelArt("mechanisms.png", WrapMode::Clamp);
  return t;
}
}  // namespace

Sprite sheetSprite(Rect rect, Vec2 pivot) {
  Sprite s;
  s.texture = sheet();
  s.rect = rect;
  s.pivot = pivot;
  s.pixelsPerUnit = kPixelsPerUnit;
  return s;
}

const std::shared_ptr<Texture>& beltTexture() {
  // process-wide: a loaded picture, the same in every world
  static std::shared_ptr<Texture> t = loadPixelArt("belt.png", WrapMode::Repeat);
  return t;
}

Sprite flameSprite() {
  // process-wide: a loaded picture, the same in every world
  static std::shared_ptr<Texture> t = loadPixelArt("flame.png", WrapMode::Clamp);
  Sprite s = Sprite::fromTexture(t, kPixelsPerUnit, {0.5f, 0});
  return s;
}

}  // namespace spire::mechanismArt
