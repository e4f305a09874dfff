#pragma once
// The two small rules every named sound goes through, apart from the component so they can be
// checked on their own: which clip of a pool plays, and how the water muffles a one-shot.
#include "platform/core/random.h"

namespace spire {

// A uniform pick from a pool of `count` clips, drawn again while it repeats the one played last
// (so a pool of two alternates). A pool of one always answers 0 and draws nothing.
int pickClip(Random& random, int count, int previous);

struct soundLevel {
  float volume = 1;
  float pitch = 1;
};
// Under water a one-shot plays at a quarter of its volume and two thirds of its pitch.
soundLevel muffle(soundLevel level, bool underWater);

}  // namespace spire
