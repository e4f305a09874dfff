/*
 * Connects leadingFollow to the scene. update() finds the target, starts the rig on it through
 * takeTarget() if it is a new one, and packs its position and movement into a cameraTargetState.
 * It then calls aim() before move(), so the rig heads for this frame's goal. A state block reports
 * the follow's goal, window and shake as JSON.
 */
#include "view/multidirectional_leading_camera.h"

#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "player/player_movement.h"

namespace spire {

namespace {

// The live leading rig: where it aims and how hard it shakes; null in scenes without one.
const StateBlock kLeadingCameraBlock("leadingCamera", [](World& w) -> nlohmann::json {
  nlohmann::json out = nullptr;
  w.enabled<MultidirectionalLeadingCamera>().each([&](MultidirectionalLeadingCamera& c) {
    // A filled `out` marks that a rig was already reported, so the first enabled one wins.
    if (!out.is_null()) return;
    const leadingFollow& f = c.follow;
    nlohmann::json window = nullptr;
    if (f._horizontalFloatingBounds) window = {f._horizontalFloatingBounds->Minimum, f._horizontalFloatingBounds->Maximum};
    out = {{"goal", {f._cameraGoal.x, f._cameraGoal.y, f._cameraGoal.z}},
           {"window", window},
           {"direction", f._lastHorizontalDirection},
           {"smoothTime", f._currentSmoothTime},
           {"shake", {f.shakeAmount.x, f.shakeAmount.y}},
           {"shakeTime", f.shakeTime}};
  });
  return out;
});

}  // namespace

void MultidirectionalLeadingCamera::onCreate() {
  if (Camera* c = object().getComponent<Camera>()) _camera = Ref<Camera>(*c);
  // Gives the rig a goal at its own position in case there is no target yet.
  follow.reset(transform().position());
  SceneObject* target = _targetTransform.get();
  if (!target) target = world().findWithTag("Player");
  if (target) takeTarget(*target);
}

void MultidirectionalLeadingCamera::takeTarget(SceneObject& target) {
  _targetTransform = Ref<SceneObject>(target);
  taken_ = _targetTransform;
  const Vec3 t = target.transform().position();
  transform().setPosition({t.x, t.y, transform().position().z});
  // The goal must match the position just set, or move() would pull the rig back toward the old
  // one. The rig jumps in x and y and keeps its own z.
  follow.reset(transform().position());
  if (PlayerMovement* m = target.getComponent<PlayerMovement>()) situationalOffsetHook = Ref<PlayerMovement>(*m);
}

void MultidirectionalLeadingCamera::update(float dt) {
  SceneObject* target = _targetTransform.get();
  // The player may come after the rig (a respawn, a player made after the camera).
  if (!target) target = world().findWithTag("Player");
  if (!target) return;
  // _targetTransform is public and can be changed from outside; comparing with taken_ notices that
  // as well as a player found by tag.
  if (taken_.get() != target) takeTarget(*target);
  cameraTargetState ts;
  ts.position = target->transform().position();
  if (PlayerMovement* m = situationalOffsetHook.get()) {
    ts.maxSpeed = m->maxSpeed;
    ts.gliding = m->gliding;
    if (Rigidbody2D* b = m->m_Body2D.get()) ts.velocity = b->velocity();
  }
  Camera* cam = _camera.get();
  // Read after takeTarget(), which may just have moved the rig.
  const Vec3 rig = transform().position();
  // Without a camera a half height of 5 is used, and the view itself works out the target's
  // viewport height.
  const cameraViewState view{rig, cam ? cam->orthographicSize : 5};
  const float vy = cam ? cam->worldToViewportPoint(ts.position).y : view.viewportY(ts.position.y);
  if (follow.aim(ts, view, vy, dt))
    // Our bending shaders take the centre as a world x: the player's, so it stays upright.
    RenderSystem::globals().setFloat("_BendCenter", ts.position.x);
  // Runs even when aim() reports no movement, so the rig goes on easing toward its goal after the
  // target stops.
  transform().setPosition(follow.move(rig, dt, world().random()));
}

}  // namespace spire
