#pragma once
// The lockstep control port for tools, tests and bots. One command per line in, one JSON object
// per line out; the world advances only on `step`, 1/60 s per frame, so a session repeats exactly.
// The commands and every answer's fields are listed in the README ("The control port"); the line
// is read by parseControlCommand (control_command.h), the state built by controlStateJson.
// Anything malformed or impossible answers {"ok":false,"error":...} and changes nothing.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "scenes/control_command.h"
#include "scenes/control_log.h"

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
  static constexpr int kMaxStep = int(kMaxControlStep);  // frames one `step` may ask for

 private:
  std::string run(const ControlCommand& c);
  std::string error(std::string_view text) const;
  std::string ok() const;
  bool pressButton(const std::string& name, bool down);
  // Pointer input in window pixels from the top left; pointer -1 is the mouse, 0.. touches.
  void pointer(int kind, int id, Vec2 topLeft);
  void pressAt(Vec2 topLeft);
  void stepFrames(long long n);
  std::string place(Vec2 at);

  World& world_;
  ControlLog log_;
  long long frame_ = 0;
  std::optional<Vec2> pendingRelease_;  // a click's release, sent after the next frame
  struct Drag {
    Vec2 from, to;
    int frames = 1, done = 0;
  };
  std::optional<Drag> drag_;
  struct Touch {
    int id;
    Vec2 at;
  };
  std::vector<Touch> touches_;  // touches held down, by where they went down
  bool quit_ = false;
};

// Reads commands from `in` until `quit` or the end of input, writing one answer per line to `out`.
void runControlPort(ControlPort& port, std::istream& in, std::ostream& out);

}  // namespace spire
