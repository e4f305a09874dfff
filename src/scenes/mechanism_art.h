#pragma once
// The mechanisms' art as the scene parts use it: the sprite sheet made by tools/mechgen
// (assets/images/mechanisms.png, at the player's pixel density), the repeating belt tread and
// the torch flame, each loaded once.
#include <memory>

#include "platform/render/rect.h"
#include "platform/render/sprite.h"

namespace spire {

class Texture;

namespace mechanismArt {
// Pixel rectangles on the sheet, from its top-left corner.
inline constexpr Rect kCrusher{0, 0, 32, 32};
inline constexpr Rect kCannon{32, 0, 32, 32};
inline constexpr Rect kBumper{64, 0, 32, 32};
inline constexpr Rect kKeyDoor{96, 0, 16, 32};
inline constexpr Rect kPoweredDoor{112, 0, 16, 32};
inline constexpr Rect kCrumble{0, 32, 16, 16};
inline constexpr Rect kArrowCW{16, 32, 16, 16};
inline constexpr Rect kArrowCCW{32, 32, 16, 16};
inline constexpr Rect kTorchStand{48, 32, 16, 16};
inline constexpr Rect kCheckpoint{64, 32, 16, 16};
inline constexpr Rect kLampOff{80, 32, 16, 16};
inline constexpr Rect kLampOn{96, 32, 16, 16};
inline constexpr Rect kLever{112, 32, 16, 16};
inline constexpr Rect kAura{0, 48, 16, 16};
inline constexpr Rect kRubble{16, 48, 16, 16};
inline constexpr Rect kBeltEnd{32, 48, 16, 16};
inline constexpr float kPixelsPerUnit = 12.5f;  // the player's and the tiles' density

// A sprite from the sheet with its pivot (0..1 of the rectangle from its bottom-left).
Sprite sheetSprite(Rect rect, Vec2 pivot = {0.5f, 0.5f});
// The belt tread: 16 x 16, repeating both ways.
const std::shared_ptr<Texture>& beltTexture();
// The flame, 16 x 32, drawn by the flame shader.
Sprite flameSprite();
}  // namespace mechanismArt

}  // namespace spire
