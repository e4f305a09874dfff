#pragma once
// Plays a Timeline on scaled game time: every frame (update) while playing, its time moves on by
// the frame step, markers passed fire `signalled` with their names, and reaching the length
// fires `ended` once and stops, holding the last time. Scripts may set the time at any moment
// (setTime, skipToEnd); a jump forward fires the markers it passes, so a skipped sequence still
// reaches every cue and its end. `evaluated` hears every new time, for content that is sampled
// by time (a moving prop, a fade).
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/timeline.h"

namespace spire {

class TimelinePlayer : public Behaviour<TimelinePlayer> {
 public:
  // ---- scene data
  Timeline timeline;
  bool playOnAwake = false;
  Event<const std::string&> signalled;  // a marker's name, when the time passes it
  Event<> ended;                        // once per run through, when the time reaches the length
  Event<double> evaluated;              // the time, whenever it changes

  // ---- run time
  bool playing = false;

  double time() const { return timeline.time(); }
  double length() const { return timeline.length; }
  // Plays on from the current time; from the end, starts again from 0.
  void play();
  void pause() { playing = false; }
  // Stops and rewinds to 0, firing nothing.
  void stop();
  void setTime(double t);
  void skipToEnd() { setTime(timeline.length); }

  void start() override;
  void update(float dt) override;
};

}  // namespace spire
