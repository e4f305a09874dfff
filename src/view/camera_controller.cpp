#include "view/camera_controller.h"

#include "core/camera_cues.h"
#include "core/game_manager.h"
#include "core/level_events.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "player/player_movement.h"

namespace spire {

namespace {
// The level rules that sit on this rig: they turn it with the screen and hold it at the end.
gameManager* rulesOn(const cameraController* c) {
  gameManager* g = gameManager::self.get();
  return c && g && &g->object() == &c->object() ? g : nullptr;
}
}  // namespace

void cameraController::onCreate() {
  if (auto* rules = object().getComponent<gameManager>()) rules->cameraController = Ref<cameraController>(this);
  if (settings.empty()) return;
  ready_ = true;
  claimFirst(self, this);
  listen();
  if (!_targetTransform.get())
    if (SceneObject* p = world().findWithTag("Player")) _targetTransform = Ref<SceneObject>(p);
  currentSettings = settings[0];
  _camera = Ref<Camera>(object().getComponent<Camera>());
  Vec3 rig = transform().position();
  if (SceneObject* t = _targetTransform.get()) {
    Vec3 p = t->transform().position();
    rig = {p.x, p.y, rig.z};
    transform().setPosition(rig);
  }
  follow.reset(currentSettings, rig);
  if (SceneObject* t = _targetTransform.get())
    situationalOffsetHook = Ref<PlayerMovement>(t->getComponent<PlayerMovement>());
  activeShakes.clear();
}

cameraTargetState cameraController::targetState(const SceneObject& target) const {
  cameraTargetState s;
  s.position = target.transform().position();
  auto* move = situationalOffsetHook.get();
  if (!move || &move->object() != &target) move = target.getComponent<PlayerMovement>();
  Rigidbody2D* body = move ? move->m_Body2D.get() : nullptr;
  if (!body) body = target.getComponent<Rigidbody2D>();
  if (body) s.velocity = body->velocity();
  if (move) {
    s.maxSpeed = move->maxSpeed;
    s.gliding = move->gliding;
    s.superJumping = move->superJump;
  }
  return s;
}

void cameraController::lateUpdate(float dt) {
  if (!ready_) return;
  SceneObject* target = _targetTransform.get();
  if (!target) {
    // The player may be placed after the rig starts (a respawn, a side level).
    if (SceneObject* p = world().findWithTag("Player")) _targetTransform = Ref<SceneObject>(target = p);
    if (!target) return;
  }
  cameraTargetState ts = targetState(*target);
  Camera* cam = _camera.get();
  if (cam && currentSettings.artPixelsPerUnit > 0 && cam->pixelWidth() > 0 && cam->pixelHeight() > 0)
    cam->orthographicSize = pixelExactOrthographicSize(currentSettings, cam->pixelWidth(), cam->pixelHeight());
  cameraViewState view{transform().position(), cam ? cam->orthographicSize : 5};
  Vec3 aim = follow.aimPoint(ts.position);
  float vy = cam ? cam->worldToViewportPoint(aim).y : view.viewportY(aim.y);
  Vec3 pos = follow.step(currentSettings, ts, view, vy, nudgeCurve, dt);
  const Vec3 drawn = drawnOffset(pos);

  if (!activeShakes.empty()) {
    ShakeDisplacement sum;
    Vec3 rigPos = transform().position();
    Quat rigRot = transform().rotation();
    for (size_t i = activeShakes.size(); i-- > 0;) {
      if (activeShakes[i]->isFinished()) {
        activeShakes.erase(activeShakes.begin() + long(i));
        follow.shakeEnded = 1;
        continue;
      }
      activeShakes[i]->update(dt, rigPos, rigRot);
      sum = sum + activeShakes[i]->displacement();
    }
    transform().setLocalRotation(Quat::euler(sum.eulerAngles * StrengthMultiplier));
    pos += sum.position * StrengthMultiplier;
  }
  transform().setPosition(pos);
  transform().setRenderOffset(drawn);
}

Vec3 cameraController::drawnOffset(Vec3 followed) {
  const uint64_t steps = world().time().fixedStepCount;
  if (!interpolate) {
    drawnFresh_ = false;
    return {};
  }
  if (!drawnFresh_) {
    restartDrawing(followed);
    return {};
  }
  if (steps != stepsSeen_) {
    // Several steps in one frame (a slow frame): the position one step back lies on the way.
    const uint64_t k = steps - stepsSeen_;
    drawnFrom_ = k == 1 ? drawnTo_ : mathf::lerp(drawnTo_, followed, float(k - 1) / float(k));
    drawnTo_ = followed;
    stepsSeen_ = steps;
  }
  // A jump (a reset, a launch too fast to follow) is shown at once rather than swept across.
  if (Vec3::distance(drawnFrom_, drawnTo_) > 2) return {};
  return mathf::lerp(drawnFrom_, drawnTo_, PhysicsWorld2D::interpolationShare(world())) - followed;
}

void cameraController::restartDrawing(Vec3 at) {
  drawnFrom_ = drawnTo_ = at;
  stepsSeen_ = world().time().fixedStepCount;
  drawnFresh_ = true;
}

void cameraController::listen() {
  Ref<cameraController> me(this);
  levelEvents& events = levelEvents::of(world());
  events.orientationChanged.add(this, [me](bool portrait) {
    if (cameraController* c = me.get(); rulesOn(c)) c->changeCameraSettings(portrait ? "portrait" : "landscape");
  });
  events.levelComplete.add(this, [me](SceneObject& player) {
    if (cameraController* c = me.get(); rulesOn(c)) c->setHold(true, player.transform().position() + Vec3{0, -5, -40});
  });
  // Nudges, shakes and resets asked for from below go to the rig in the `self` role.
  cameraCues& cues = cameraCues::of(world());
  cues.nudged.add(this, [me](Vec2 amount, float time) {
    if (me.get() == self.get()) screenNudge(amount, time);
  });
  cues.shookShort.add(this, [me](const cameraCues::shortShake& s) {
    if (me.get() == self.get()) shakeShort(s.positionStrength, s.rotationStrength, s.freq, s.numBounces, s.rand);
  });
  cues.shookExplosion.add(this, [me](const cameraCues::explosionShake& s) {
    if (me.get() == self.get()) shakeExplosion(s.positionStrength, s.rotationStrength, s.duration);
  });
  cues.resetRequested.add(this, [me] {
    if (cameraController* c = me.get(); c && c == self.get()) c->resetPosition();
  });
}

void cameraController::start() {
  // The rules chose the settings in their creation, which may have come before ours and been
  // reset to the first entry; by now every component of the scene exists, so make it stick.
  gameManager* rules = rulesOn(this);
  if (!rules || !ready_ || rules->currentOrientation == DeviceOrientation::Unknown) return;
  std::string want = rules->currentOrientation == DeviceOrientation::Portrait ? "portrait" : "landscape";
  if (currentSettings.name != want) changeCameraSettings(want);
}

void cameraController::onDestroy() {
  if (auto* events = world().system<levelEvents>()) {
    events->orientationChanged.remove(this);
    events->levelComplete.remove(this);
  }
  if (auto* cues = world().system<cameraCues>()) {
    cues->nudged.remove(this);
    cues->shookShort.remove(this);
    cues->shookExplosion.remove(this);
    cues->resetRequested.remove(this);
  }
}

void cameraController::changeCameraSettings(const std::string& name) {
  for (const cameraSettings& s : settings)
    if (s.name == name) {
      currentSettings = s;
      debugLog::info("changed camera settings to: " + name);
      return;
    }
  debugLog::info(name + " could not be found.");
}

void cameraController::screenNudge(Vec2 amount, float time) {
  if (auto* c = self.get()) c->addScreenNudge(amount, time);
}

void cameraController::shakeShort(float positionStrength, float rotationStrength, float freq, int numBounces,
                                  float rand) {
  auto* c = self.get();
  if (!c) return;
  BounceShake::Params p{positionStrength, rotationStrength, freq, numBounces, rand};
  c->RegisterShake(std::make_shared<BounceShake>(p, c->world().random()));
}

void cameraController::shakeExplosion(float positionStrength, float rotationStrength, float duration) {
  auto* c = self.get();
  if (!c) return;
  NoiseShake::Params p;
  p.positionStrength = Vec3{1, 1, 0} * positionStrength;
  p.rotationStrength = Vec3{0, 0, 1} * rotationStrength;
  p.modes = {{8, 1}, {20, 0.3f}};
  p.envelope.decay = duration > 0 ? 1 / duration : 1;
  p.envelope.maxAmplitude = 1;
  c->RegisterShake(std::make_shared<NoiseShake>(p, c->world().random()));
}

void cameraController::RegisterShake(std::shared_ptr<CameraShake> shake) {
  if (!shake) return;
  shake->initialize(transform().position(), transform().rotation());
  activeShakes.push_back(std::move(shake));
}

void cameraController::resetPosition() {
  SceneObject* t = _targetTransform.get();
  if (!t) return;
  Vec3 p = t->transform().position() + Vec3{0, 0, currentSettings.zOffset};
  transform().setPosition(p);
  transform().setRenderOffset({});
  restartDrawing(p);
  follow._lastTargetPosition = p;
  follow.nudgeTimer = 0;
}

void cameraController::setHold(bool on, Vec3 pos) {
  follow.holdCamera = on;
  follow.holdPosition = pos;
}

}  // namespace spire
