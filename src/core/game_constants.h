#pragma once
// The game's fixed names and numbers that several folders and the tools must agree on: physics
// layers, tags, the named buttons and the bit values of a tile's openings. Plain constants, no
// includes, so that any folder of src/ and any tool can use them.
namespace spire {

// Physics layers with a fixed meaning in the game's data.
namespace gameLayers {
inline constexpr int kDefault = 0;
inline constexpr int kBlocker = 1;     // tile colliders that close a probe without drawing
inline constexpr int kLastShape = 4;   // tile colliders on 0, 2, 3 and 4 make a template's shape
inline constexpr int kFlipWall = 8;    // walls the player can flip through (the tile sets use 8)
inline constexpr int kHazard = 12;     // hurts the player on contact; the super-charging player
inline constexpr int kPlayer = 13;     // the player while not super-charging
inline constexpr int kCreature = 14;   // harmless creatures' bodies: stand on the level, pass through the player
inline constexpr int kCreatureSense = 15;  // creatures' trigger areas: meet the player only
}  // namespace gameLayers

// Tags with a fixed meaning.
namespace gameTags {
inline constexpr const char* kPlayer = "Player";  // the player object
inline constexpr const char* kPause = "pause";    // platforms that stop and carry the player
}  // namespace gameTags

// The named buttons and axes of the input bindings that the game reads.
namespace buttonNames {
inline constexpr const char* pressLeft = "Press Left";
inline constexpr const char* pressRight = "Press Right";
inline constexpr const char* horizontal = "Horizontal";  // the stick; +-0.5 counts as a press
inline constexpr const char* back = "Back";
inline constexpr const char* submit = "Submit";
}  // namespace buttonNames

// A tile's openings as bits, in the order the generator measures them (clockwise from the top
// right); tile-set maps store the sum in their "openings" property.
namespace openingBits {
inline constexpr int kTopRight = 1, kRight = 2, kBottomRight = 4, kBottomLeft = 8, kLeft = 16, kTopLeft = 32;
inline constexpr int kAll = 63;
inline constexpr int kCount = 6;
// The same openings seen in a mirror (left and right swapped).
constexpr int mirrored(int o) {
  int m = 0;
  if (o & kLeft) m |= kRight;
  if (o & kRight) m |= kLeft;
  if (o & kBottomLeft) m |= kBottomRight;
  if (o & kBottomRight) m |= kBottomLeft;
  if (o & kTopLeft) m |= kTopRight;
  if (o & kTopRight) m |= kTopLeft;
  return m;
}
}  // namespace openingBits

}  // namespace spire
