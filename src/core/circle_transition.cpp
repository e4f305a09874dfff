/*
 * Runs the circle effect from the camera's render instead of a per-frame update. onCreate attaches
 * a pass to the camera on the same object; at each render the pass calls renderImage, which steps
 * the shared radius and fills the shared material, and then copies that material into its own
 * sheet. setTarget only moves the goal, and later renders close the gap.
 */
#include "core/circle_transition.h"

#include <cmath>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/post_effect.h"

namespace spire {

namespace {

// The camera's side of the effect: asks the component each render and draws its material.
class circleTransitionPass : public PostEffectOf<circleTransitionPass> {
 public:
  Ref<circleTransition> owner;
  bool prepare(const Camera&, World& world) override {
    circleTransition* c = owner.get();
    // renderImage must come first: it creates the material that the next line dereferences.
    if (!c || !c->renderImage(world.time().deltaTime, world.time().unscaledDeltaTime)) return false;
    sheet = *circleTransitionMaterial::of(world).material;
    return true;
  }
};

}  // namespace

void circleTransition::onCreate() {
  if (Camera* cam = object().getComponent<Camera>()) cam->addPostEffect<circleTransitionPass>().owner = Ref<circleTransition>(this);
  else debugLog::warning("circleTransition: no camera on '" + object().name() + "'");
}

bool circleTransition::renderImage(float dt, float unscaledDt) {
  if (!isActiveAndEnabled()) return false;
  std::shared_ptr<Material>& m_Material = circleTransitionMaterial::of(world()).material;
  if (!m_Material) m_Material = std::make_shared<Material>(shader);
  if (_radius != _targetRadius) {
    float a = std::fabs(_targetRadius - _radius);
    // The test uses scaled time and the move unscaled time, so at dt 0 any gap still shrinks. With
    // speed 1 and unscaledDt 0.1, a radius of 0 heading for 1 becomes 0.1, while a gap of 0.05
    // ends exactly on the target.
    if (a > speed * dt) {
      float move = speed * unscaledDt;
      _radius = a <= move ? _targetRadius : _radius + (_targetRadius > _radius ? move : -move);
    } else {
      _radius = _targetRadius;
    }
    m_Material->setFloat("_Radius", curve.evaluate(_radius));
  }
  m_Material->setInt("render", 1);
  return true;
}

void circleTransition::setTarget() {
  _targetRadius = radius;
  std::ostringstream line;
  line << "circleTransition keys:";
  for (const CurveKey& k : curve.keys())
    line << " (" << k.time << ", " << k.value << ", " << k.inTangent << ", " << k.outTangent << ")";
  debugLog::info(line.str());
}

}  // namespace spire
