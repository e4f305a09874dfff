#pragma once
// Lets the player skip a played sequence: every frame, a press of either control while the
// sequence plays jumps its timeline to the real end (every cue on the way fires, so whatever
// waits on the sequence goes on), shows a cover image that then fades out over transitionSpeed
// seconds, and shows a menu; the cover and this object go once the fade is done.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Graphic;
class TimelinePlayer;

class skipCutscene : public Behaviour<skipCutscene> {
 public:
  // ---- scene data
  Ref<TimelinePlayer> director;
  Ref<Graphic> transitionImage;
  float transitionSpeed = 1;  // seconds of the fade
  Ref<SceneObject> menu;

  // ---- run time
  bool skipping = false;

  void update(float dt) override;
  void skip();
};

}  // namespace spire
