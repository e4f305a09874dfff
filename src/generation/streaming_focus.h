#pragma once
// Where a level's streaming and its side walls centre: the player when there is one, else the
// main camera. The camera's own place depends on the window (portrait and landscape settings
// frame the player differently), so centring on it made which tile copies exist, and when, a
// function of the window, and a replay parted between a phone and a desktop. The player is what
// the camera follows; the focus sits `playerLead` from it, about where the camera frames it, and
// the streaming radius covers the view in either shape.
#include <optional>

#include "platform/math/vec.h"

namespace spire {

class World;

std::optional<Vec2> streamingFocus(World& world, Vec2 playerLead);

}  // namespace spire
