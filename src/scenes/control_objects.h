#pragma once
// The control port's views of the running game beyond the state: the objects under a name
// prefix with where the main camera shows them, the reachable UI widgets, and the names of the
// scenes. Each answers a JSON value for the port to send; none changes the game.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/math/vec.h"

namespace spire {

class World;

// Every object of the loaded scenes whose name starts with `prefix`, in scene order: name,
// active (in its hierarchy), world x, y, z, and screen {x, y} (pixels from the top left) where
// the main camera sees it (a screen-space UI element: where it stands on screen), else null. At most kMaxListedObjects; `truncated` says when more.
constexpr size_t kMaxListedObjects = 2000;
nlohmann::json listObjects(World& world, const std::string& prefix);

// Where the main camera shows a world point, in window pixels from the top left; none when no
// camera sees it (off the view, or behind the camera).
std::optional<Vec2> screenPointOf(World& world, Vec3 point);

nlohmann::json listUi(World& world);
nlohmann::json listSceneNames(World& world);

}  // namespace spire
