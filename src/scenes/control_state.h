#pragma once
// What the control port reports of a running game: the frame's scene and time scale, the player,
// the level rules and the tower generator, each null when the scene has none; the loaded scenes
// and the main camera; then every block the game's subsystems register (platform/core/state_block.h).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace spire {

class World;

// One JSON object (text) with frame, scene, timeScale, menuOpen, player, level, tower, scenes,
// camera and the registered blocks.
std::string controlStateJson(World& world, long long frame);
// The same as a value, for answers that add their own fields to it.
nlohmann::json controlState(World& world, long long frame);

}  // namespace spire
