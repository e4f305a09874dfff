#include "core/circle_wipe.h"

#include <cmath>

#include "platform/core/world.h"
#include <nlohmann/json.hpp>
#include "platform/core/state_block.h"
#include "platform/render/render_system.h"

namespace spire {

void circleWipeRenderer::step(float speed, float dt, float unscaledDt) {
  if (!animate || _radius == _targetRadius) return;
  float goal = _targetRadius - 0.1f;
  float a = std::fabs(goal - _radius);
  if (a > speed * dt) {
    float move = speed * unscaledDt;
    _radius = a <= move ? goal : _radius + (goal > _radius ? move : -move);
  } else {
    _radius = goal;
  }
}

AnimationCurve circleWipe::defaultSpline() {
  return AnimationCurve({{0, 0, 2, 2}, {0.15f, 0.4f, 1.25f, 1.25f}, {0.5f, 0.33f, 0.88f, 0.88f}, {1, 1, 0, 0}});
}

bool circleWipe::advance(const World& world) {
  const Time& t = world.time();
  bool draw = circleWipeRenderer::covering();
  sheet.setInt("render", draw ? 1 : 0);
  RenderSystem::globals().setFloat("_unscaledTime", float(t.unscaledTime));
  if (debugRadius) circleWipeRenderer::_targetRadius = radius;
  if (circleWipeRenderer::animate && circleWipeRenderer::_radius != circleWipeRenderer::_targetRadius) {
    circleWipeRenderer::step(speed, t.deltaTime, t.unscaledDeltaTime);
    sheet.setFloat("_Radius", spline.evaluate(circleWipeRenderer::_radius));
  }
  // An open wipe would only copy the picture: skip the full-screen pass.
  return draw;
}

namespace {
// The control port's `wipe`: the shared radii, and whether the picture is covered at all.
// The asked world's own part when it has one (a bot's rehearsal world may be the live one).
const StateBlock kWipeBlock("wipe", [](World& w) -> nlohmann::json {
  auto num = [](float v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); };
  const transitionSession* part = w.system<transitionSession>();
  const float radius = part ? part->wipeRadius : float(circleWipeRenderer::_radius);
  const float target = part ? part->wipeTargetRadius : float(circleWipeRenderer::_targetRadius);
  return {{"radius", num(radius)}, {"target", num(target)}, {"covering", radius + target < 1.8f}};
});
}  // namespace

}  // namespace spire
