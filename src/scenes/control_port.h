#pragma once
// The lockstep control port for tools, tests and bots. One command per line in, one JSON object
// per line out; the world advances only on `step`, 1/60 s per frame, so a session repeats exactly.
//   press left|right, release left|right   the two player inputs, as their keys give them
//   button NAME down|up                     any named button ("Back", "Submit", ...)
//   click X Y                               pointer press and release at window pixel X, Y (top-left origin)
//   step N                                  advance N frames, then answer with the state
//   state | scene NAME | screenshot PATH | quit
// Unknown or malformed commands answer {"ok":false,"error":...} and change nothing.
#include <functional>
#include <optional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace spire {

class World;

class ControlPort {
 public:
  explicit ControlPort(World& world) : world_(world) {}

  // Runs one command; returns its answer as one line of JSON (no newline).
  std::string handle(std::string_view line);
  bool quitRequested() const { return quit_; }
  // The state object (`state` answers it inside {"ok":true,...}).
  std::string stateJson() const;

  // Renders and writes a PNG; unset when the run has no GL context.
  std::function<bool(const std::string& path, std::string* error)> screenshot;
  // Called after each frame a `step` runs (a window swaps its buffers here).
  std::function<void()> afterFrame;
  static constexpr float kFrameStep = 1.0f / 60.0f;
  static constexpr int kMaxStep = 100000;  // frames one `step` may ask for

 private:
  std::string error(std::string_view text) const;
  bool pressButton(const std::string& name, bool down);

  World& world_;
  long long frame_ = 0;
  std::optional<Vec2> pendingRelease_;
  bool quit_ = false;
};

// Reads commands from `in` until `quit` or the end of input, writing one answer per line to `out`.
void runControlPort(ControlPort& port, std::istream& in, std::ostream& out);

}  // namespace spire
