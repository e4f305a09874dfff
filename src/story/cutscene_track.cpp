#include "story/cutscene_track.h"

namespace spire {

void CutsceneTrack::begin() {
  if (!playCutscene) currentShot = -1;
}

void CutsceneTrack::end() {
  if (!playCutscene) return;
  playCutscene = false;
  lastEnd_ = currentShot >= 0;
}

CutsceneTrack::Step CutsceneTrack::step(float dt, std::span<const float> durations) {
  Step out;
  time += dt;
  const int count = static_cast<int>(durations.size());
  if (currentShot >= count) currentShot = count - 1;  // shots removed under a running track
  if (playCutscene) {
    current = currentShot < 0 ? kDefault : currentShot;
    out.apply = currentShot < 0 ? kNone : currentShot;  // playing without a shot holds the camera
  } else {
    out.apply = kDefault;
  }
  if (currentShot < 0 || current == kNone || time <= durations[currentShot]) return out;

  out.fired = current;
  time = 0;
  if (playCutscene) {
    if (currentShot < count - 1) {
      ++currentShot;
    } else {
      // Resting now: the default shot's end is owed once, a last-shot period from here.
      playCutscene = false;
      current = kDefault;
      lastEnd_ = true;
    }
    return out;
  }
  // Stopped: the owed end comes once, then the track is quiet.
  if (lastEnd_) {
    lastEnd_ = false;
    currentShot = -1;
    return out;
  }
  currentShot = -1;
  out.fired = kNone;
  return out;
}

}  // namespace spire
