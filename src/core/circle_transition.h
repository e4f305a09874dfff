#pragma once
// A camera image effect that draws a circle wipe of its own, apart from the scene loader's:
// on the camera of its object it moves a shared radius toward its target on unscaled time and
// draws the picture through one material shared by every instance. Disabled, it leaves the
// picture alone.
#include <memory>
#include <string>

#include "core/transition_session.h"
#include "platform/core/component.h"
#include "platform/math/curve.h"

namespace spire {

class Material;

// The effect's material in one world: its radius is that world's, so a new world makes its own.
class circleTransitionMaterial : public SessionPart<circleTransitionMaterial> {
 public:
  static constexpr bool kCopiesLive = false;
  std::shared_ptr<Material> material;
};

class circleTransition : public Behaviour<circleTransition> {
 public:
  std::string shader = "Hidden/CircleTransition";
  AnimationCurve curve = AnimationCurve::linear(0, 0, 1, 1);  // radius to the shader's radius
  float speed = 1;
  float radius = 1;  // the target setTarget applies

  // Forward to the live world's transitionSession.
  static inline SessionStatic<transitionSession, float, &transitionSession::transitionRadius> _radius;
  static inline SessionStatic<transitionSession, float, &transitionSession::transitionTargetRadius> _targetRadius;
  // Built from `shader` on first use; shared by the world's instances, never saved.
  static inline SessionStatic<circleTransitionMaterial, std::shared_ptr<Material>, &circleTransitionMaterial::material> m_Material;

  void setTarget();
  void onCreate() override;

  // One render: moves the radius and fills the material. False: copy the picture unchanged.
  bool renderImage(float dt, float unscaledDt);
};

}  // namespace spire
