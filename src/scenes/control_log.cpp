/*
 * Collects log lines in a bounded queue.
 */
#include "scenes/control_log.h"

namespace spire {

ControlLog::ControlLog() {
  // The sink captures this, so the object must stay put, and the destructor must pop it before the
  // members go.
  sink_ = debugLog::pushSink([this](LogLevel level, std::string_view text) {
    if (lines_.size() == kMaxLines) {
      lines_.pop_front();
      ++dropped_;
    }
    lines_.emplace_back(text);
    debugLog::passOn(sink_, level, text);
  });
}

ControlLog::~ControlLog() { debugLog::popSink(sink_); }

ControlLog::Taken ControlLog::take() {
  Taken t{{lines_.begin(), lines_.end()}, dropped_};
  lines_.clear();
  dropped_ = 0;
  return t;
}

}  // namespace spire
