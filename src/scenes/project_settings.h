#pragma once
// The game's project data that engine services read before any world exists: physics layer names.

namespace spire {

// Physics layers with a fixed meaning in the game's data.
namespace gameLayers {
inline constexpr int kDefault = 0;
inline constexpr int kBlocker = 1;    // tile colliders that close a probe without drawing
inline constexpr int kFlipWall = 8;   // walls the player can flip through (the tile sets use 8)
inline constexpr int kHazard = 12;    // hurts the player on contact
inline constexpr int kPlayer = 13;    // the player while not super-charging
}  // namespace gameLayers

void applyProjectSettings();

}  // namespace spire
