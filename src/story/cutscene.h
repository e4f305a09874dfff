#pragma once
// Moves the main camera through a list of shots (a place and an orientation held for a
// duration), easing toward each in turn every physics step, firing each shot's event once at its
// end, and resting on a default shot when not playing. Before its first frame the camera jumps
// to the first shot (or to the default shot when it does not play). The shot bookkeeping is
// CutsceneTrack; this component owns the camera and the events.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "story/cutscene_track.h"

namespace spire {

class Camera;

class Cutscene : public Behaviour<Cutscene> {
 public:
  struct Shot {
    std::string name;     // for the authors and the control port
    float duration = 1;   // seconds
    Vec3 pos;
    Vec3 rotation;        // Euler degrees
    Event<> postEvent;    // when the shot ends
  };

  // ---- scene data
  Shot defaultShot;
  std::vector<Shot> shots;
  CutsceneTrack track;  // playCutscene and currentShot are scene data; time is run time

  // ---- run time
  Ref<Camera> mainCam;  // taken before the first frame
  Event<const std::string&> shotEnded;  // every shot end, by name, for outside listeners

  void start() override;
  void fixedUpdate(float dt) override;

  void forceApplyShot(const Shot& shot);
  // One easing step toward the shot, by 2 x dt of the way (clamped to the whole way).
  void smoothApplyShot(const Shot& shot, float dt);
  void EndCutscene() { track.end(); }

  // The shot being applied (it stays on a stopped shot), or null before the
  // first step.
  const Shot* current() const;
  // Where the camera is or is easing to: the default shot once not playing; null before the
  // first step and while playing with no shot.
  const Shot* target() const;
};

}  // namespace spire
