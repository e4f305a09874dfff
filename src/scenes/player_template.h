#pragma once
// The player: body, colliders, sensing points, speed modes, sprite, trail, dust and one-shot
// effects, built into a scene at a start position. Every tuning value of the controller is set
// here; the numbers a level designer needs are measured by tests/player and listed in the README.
#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;

// Physical scale of the player (world units; a map tile is 1.28 units, a tower cell 25.6).
namespace playerShape {
inline constexpr float kBodyRadius = 0.55f;     // the circle collider
inline constexpr float kBodyCentreY = 0.2f;
inline constexpr Vec2 kFootSize{0.7f, 0.5f};    // the foot box
inline constexpr float kFootCentreY = -0.5f;
inline constexpr float kFeetY = -0.75f;         // bottom of the foot box
inline constexpr float kGroundCheckY = -0.8f;
inline constexpr float kWallCheckX = 0.35f;
inline constexpr float kPixelsPerUnit = 12.5f;  // the tile art's density, so both read alike
}  // namespace playerShape

// Creates the player object (tag "Player") at `startPos` facing right, and returns it.
SceneObject& addPlayer(Scene& scene, Vec3 startPos);

}  // namespace spire
