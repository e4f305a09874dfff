#pragma once
// The text form of an input recording (--record / --replay): a header line, then per frame its
// step ("F dt SECONDS") and its inputs ("F KIND DEVICE CODE DOWN X Y"), and "end N" for trailing
// frames without input. Reading is a pure function so the replay, its tests and a fuzz target
// share it; what it accepts is bounded so a hostile file cannot steer the mixer or the touch list.
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/raw_input.h"

namespace spire {

struct InputRecording {
  std::map<uint64_t, std::vector<RawInput>> frames;  // by frame from the start of the run
  std::map<uint64_t, float> deltas;                  // the frame step each frame ran with
  uint64_t end = 0;                                  // frames the run lasted
};

namespace inputRecording {

inline constexpr const char* kHeader = "spire-input 1";
// A recorded frame step above a minute is no frame a player sat through; 1e30 would reach the
// mixer as a sample count. (Real stalls of a few seconds, a dragged window, stay replayable.)
inline constexpr float kMaxFrameStep = 60.0f;
// Pointer ids a recording may name: a device has ten fingers (touch ids are the lowest free).
inline constexpr int kMaxTouchId = 15;
// Inputs one frame may hold: far above any device's event rate, far below what stalls a frame.
inline constexpr size_t kMaxInputsPerFrame = 256;
// Frame numbers above this (about 77 days at 60 fps) are refused rather than trusted.
inline constexpr uint64_t kMaxFrame = uint64_t(400) * 1000 * 1000;

const char* kindName(RawInput::Kind k);
std::optional<RawInput::Kind> kindFrom(const std::string& s);

// One input as its recorded line (without the frame number's line end).
std::string formatInput(uint64_t frame, const RawInput& e);
std::string formatStep(uint64_t frame, float dt);

// Reads a whole recording; on a bad line returns nothing and sets `error` to
// "line N: reason" (1-based, the header is line 1).
std::optional<InputRecording> parse(std::istream& in, std::string* error);

}  // namespace inputRecording
}  // namespace spire
