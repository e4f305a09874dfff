#pragma once
// The clock of a timed sequence, apart from any component: a length, named markers at fixed
// times, and a time that can be moved anywhere. Moving forward passes markers, which fire once
// each, in time order, however far the move jumps (a skip to the end must still pass every cue
// of the sequence, or whatever waits on them never hears them); reaching the length ends the
// sequence once. Moving back re-arms the markers and the end after the new time.
#include <string>
#include <vector>

namespace spire {

struct TimelineMarker {
  double time = 0;
  std::string name;
};

class Timeline {
 public:
  double length = 0;
  std::vector<TimelineMarker> markers;  // any order; fired in time order

  struct Move {
    std::vector<int> fired;  // indices into markers, in time order
    bool ended = false;      // the end was reached by this move
  };

  double time() const { return time_; }
  bool atEnd() const { return ended_; }
  // Moves the clock to t, clamped to [0, length]; a NaN time is refused and moves nothing.
  Move moveTo(double t);
  // Back to 0 with every marker and the end armed again; fires nothing.
  void rewind();

 private:
  double time_ = 0;
  bool ended_ = false;
  std::vector<bool> fired_;  // per marker, grown with markers
};

}  // namespace spire
