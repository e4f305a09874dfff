/*
 * Drives the main camera from the shot bookkeeping in CutsceneTrack. start() places the camera at
 * once and then readies the track. Each fixedUpdate() asks the track what to apply and which end
 * has come, eases the camera, and only then invokes the listeners. Without a camera the shots
 * still run and fire their events.
 */
#include "story/cutscene.h"

#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace spire {

namespace {

const StateBlock kCutsceneBlock("cutscene", [](World& w) -> nlohmann::json {
  nlohmann::json out = nullptr;
  w.enabled<Cutscene>().each([&](Cutscene& c) {
    // each() goes on through the other cutscenes, so this keeps the first one's report.
    if (!out.is_null()) return;
    const Cutscene::Shot* s = c.target();
    out = {{"shot", s ? nlohmann::json(s->name) : nlohmann::json(nullptr)},
           {"index", c.track.currentShot},
           {"shots", c.shots.size()},
           {"playing", c.track.playCutscene},
           {"time", c.track.time}};
  });
  return out;
});

}  // namespace

void Cutscene::start() {
  if (Camera* c = Camera::main(world())) mainCam = Ref<Camera>(*c);
  const int i = track.currentShot;
  if (track.playCutscene && i >= 0 && i < static_cast<int>(shots.size())) forceApplyShot(shots[i]);
  else forceApplyShot(defaultShot);
  track.begin();
}

void Cutscene::fixedUpdate(float dt) {
  std::vector<float> durations;
  durations.reserve(shots.size());
  // Gathered afresh every step because the shot list can change; the track pulls currentShot back
  // into range, so the index to apply fits this list.
  for (const Shot& s : shots) durations.push_back(s.duration);
  const CutsceneTrack::Step step = track.step(dt, durations);
  if (step.apply == CutsceneTrack::kDefault) smoothApplyShot(defaultShot, dt);
  else if (step.apply >= 0) smoothApplyShot(shots[step.apply], dt);

  if (step.fired == CutsceneTrack::kNone) return;
  // Copy the event: a listener may change the shot list.
  Shot& s = step.fired == CutsceneTrack::kDefault ? defaultShot : shots[step.fired];
  Event<> fire = s.postEvent;
  // Copied as well, since s may refer to a removed shot once the first listener has run.
  const std::string name = s.name;
  fire.invoke();
  shotEnded.invoke(name);
}

void Cutscene::forceApplyShot(const Shot& shot) {
  Camera* c = mainCam.get();
  if (!c) return;
  c->transform().setPosition(shot.pos);
  c->transform().setEulerAngles(shot.rotation);
}

void Cutscene::smoothApplyShot(const Shot& shot, float dt) {
  Camera* c = mainCam.get();
  if (!c) return;
  // At dt 0.02 k is 0.04: each step covers 4% of what remains, so the camera slows as it nears the
  // shot. From dt 0.5 up it lands in one step.
  const float k = mathf::clamp01(2 * dt);
  Transform& t = c->transform();
  t.setPosition(mathf::lerp(t.position(), shot.pos, k));
  const Vec3 e = t.localEulerAngles();
  t.setLocalEulerAngles({mathf::lerpAngle(e.x, shot.rotation.x, k), mathf::lerpAngle(e.y, shot.rotation.y, k),
                         mathf::lerpAngle(e.z, shot.rotation.z, k)});
}

const Cutscene::Shot* Cutscene::current() const {
  const int i = track.current;
  if (i == CutsceneTrack::kDefault) return &defaultShot;
  if (i >= 0 && i < static_cast<int>(shots.size())) return &shots[i];
  return nullptr;
}

const Cutscene::Shot* Cutscene::target() const {
  if (track.current == CutsceneTrack::kNone) return nullptr;
  // After EndCutscene() in mid-shot, track.current still names the stopped shot while the camera
  // already eases to the default one, so playCutscene is asked first.
  if (!track.playCutscene) return &defaultShot;
  return track.currentShot >= 0 ? current() : nullptr;
}


}  // namespace spire
