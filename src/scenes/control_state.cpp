#include "scenes/control_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/world.h"

namespace spire {

namespace {

using nlohmann::json;

// JSON has no NaN or infinity; a broken value reads as null rather than breaking the line.
json num(float v) { return std::isfinite(v) ? json(v) : json(nullptr); }

}  // namespace

std::string controlStateJson(World& world, long long frame) {
  json s;
  s["frame"] = frame;
  s["scene"] = world.activeSceneName();
  s["timeScale"] = num(world.timeScale());
  s["menuOpen"] = false;
  s["player"] = nullptr;
  s["level"] = nullptr;
  s["tower"] = nullptr;
  return s.dump();
}

}  // namespace spire
