#pragma once
// The bookkeeping of a cutscene without a camera: which shot plays, how long it has run, and
// when a shot's end has come. Pure, so the order of shot ends can be checked on its own; the
// `Cutscene` component feeds it the physics step and moves the camera.
//
// Every end fires once. After the last shot the track rests on the default shot, whose end comes
// once more one last-shot period later and then never again; a track stopped in the middle of a
// shot lets that shot's end come once and then goes quiet (a repeating end would replay whatever
// listens to it, once a period for ever).
#include <span>

namespace spire {

class CutsceneTrack {
 public:
  static constexpr int kNone = -2;     // nothing applied yet
  static constexpr int kDefault = -1;  // the default shot

  int currentShot = -1;  // the shot playing; -1 = none
  bool playCutscene = true;  // the shots are playing
  float time = 0;        // seconds in the current shot
  int current = kNone;   // the shot being applied: an index, kDefault or kNone

  // Before the first step: a track that does not play has no shot.
  void begin();
  // Stops playing; the shot in progress still ends once.
  void end();
  struct Step {
    int apply = kNone;  // where the camera eases this step: an index, kDefault, or kNone (stays)
    int fired = kNone;  // the shot whose end came now: an index, kDefault, or kNone
  };
  // Advances by dt with the shots' durations.
  Step step(float dt, std::span<const float> durations);

 private:
  bool lastEnd_ = false;  // the one end after playing stopped is still owed
};

}  // namespace spire
