#pragma once
// What the generator writes: the one-shots, the state loops and the two music loops, each with
// the file name (without extension) it is written under.
#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

struct NamedClip {
  std::string file;
  Track track;
};

std::vector<NamedClip> oneShots();    // mono
std::vector<NamedClip> stateLoops();  // mono, seamless
std::vector<NamedClip> musicLoops();  // stereo, seamless
std::vector<NamedClip> storySounds();  // mono: the narrator's blip
std::vector<NamedClip> storyMusic();   // stereo, seamless: the picture book's tune

}  // namespace soundgen
