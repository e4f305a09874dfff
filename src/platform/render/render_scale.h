#pragma once
// How many pixels the game draws for a window: its drawable pixels, but never more than a capped
// number per screen point. A phone at three pixels per point would otherwise draw nine times the
// pixels of the same page at one (1170 x 2532 for a 390 x 844 screen) for art that is pixel art
// anyway; the window (or the browser) scales the smaller picture up with nearest filtering.
// Pure arithmetic, used by the window every frame.
#include "platform/math/vec.h"

namespace spire {

// Chosen from the browser test's phone page (390 x 844 at three pixels per point) against its
// desktop page, see README "The browser build".
inline constexpr float kDefaultMaxPixelRatio = 2.0f;
inline constexpr float kMinPixelRatioCap = 0.25f, kMaxPixelRatioCap = 8.0f;

// The size to draw at, in whole pixels: `drawable` when it has at most `maxPixelRatio` pixels per
// point of `points`, else points x maxPixelRatio (at least 1 x 1). A cap outside
// kMinPixelRatioCap..kMaxPixelRatioCap is clamped into it.
Vec2 renderPixels(Vec2 points, Vec2 drawable, float maxPixelRatio);

// The pixels per point a screen of `devicePixelRatio` is drawn at under the cap (the browser's
// canvas size is its page size times this).
float cappedPixelRatio(float devicePixelRatio, float maxPixelRatio);

}  // namespace spire
