#pragma once
// Pieces that several code-built scenes share.
#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class Camera;
class RectTransform;
class SceneObject;

// The game's own pixel font (tools/pixelfont) for the HUD, the menus and the popups. A font
// pixel is a tenth of the size, so sizes in tens draw whole pixels.
inline constexpr const char* kGameFont = "SpirePixel";

// The scene's main camera: orthographic, looking down +z from z = -10, tagged "MainCamera".
Camera& addMainCamera(Scene& scene, float orthographicSize, Rgba background);

// Gives a UI object its rectangle: `size` at `at` from the anchor point, turned about `pivot`.
RectTransform& placeRect(SceneObject& o, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f},
                         Vec2 at = {0, 0});

}  // namespace spire
