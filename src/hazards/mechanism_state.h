#pragma once
// What the control port reports of the mechanisms: one entry per live, enabled mechanism with
// its kind, place and state (falling, timer, angle and charge, lit, energy, openness...), read
// from the world's lists of enabled components. Null when the running scenes have none.
#include <nlohmann/json_fwd.hpp>

namespace spire {

class World;

nlohmann::json describeMechanisms(World& world);

}  // namespace spire
