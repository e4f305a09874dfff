#pragma once
// Shorthands the sound designs are written in, shared by soundgen and mechsound so their
// voices and their finishing pass cannot drift apart.
#include "dsp.h"

namespace soundgen {

// A voice that decays over as long as it is held; designs then set what differs.
inline Voice voice(Voice::Wave wave, double hz, double hold, double gain) {
  Voice x;
  x.wave = wave;
  x.hz = hz;
  x.hold = hold;
  x.decay = hold;
  x.gain = gain;
  return x;
}

// A one-shot's last pass: silence cut off, level set, click-free ends.
inline Track finish(Track t, double peak = 0.8) {
  trimTail(t);
  master(t, peak);
  trimFades(t);
  return t;
}

}  // namespace soundgen
