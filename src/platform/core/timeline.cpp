/*
 * Clamps the requested time, re-arms what a backward move uncovers, then collects newly reached
 * markers and the end for the caller to act on.
 */
#include "platform/core/timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace spire {

Timeline::Move Timeline::moveTo(double t) {
  Move move;
  if (std::isnan(t)) {
    debugLog::error("Timeline: refused a time that is not a number");
    return move;
  }
  fired_.resize(markers.size(), false);
  t = std::clamp(t, 0.0, std::max(length, 0.0));
  if (t < time_) {
    for (size_t i = 0; i < markers.size(); ++i)
      if (markers[i].time > t) fired_[i] = false;
    if (t < length) ended_ = false;
  }
  time_ = t;
  // Testing the flag, not the interval crossed, lets a marker at 0 fire on moveTo(0); a repeated
  // moveTo(0) finds it set.
  for (size_t i = 0; i < markers.size(); ++i)
    if (!fired_[i] && markers[i].time <= t) {
      fired_[i] = true;
      move.fired.push_back(static_cast<int>(i));
    }
  // Stable, so markers that share a time keep their list order.
  std::stable_sort(move.fired.begin(), move.fired.end(),
                   [this](int a, int b) { return markers[size_t(a)].time < markers[size_t(b)].time; });
  if (!ended_ && t >= length) {
    ended_ = true;
    move.ended = true;
  }
  return move;
}

void Timeline::rewind() {
  time_ = 0;
  ended_ = false;
  fired_.assign(markers.size(), false);
}

}  // namespace spire
