#pragma once
// Keeps the debug lines written while it lives for the control port's `log`, and passes each on
// to the sink under it (a session's standard error, a test's capture), so nothing is swallowed.
// A sink pushed after it takes the lines first and decides whether they reach it. Lines past kMaxLines since the
// last take are dropped oldest first and counted, so a long session without `log` stays small.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace spire {

class ControlLog {
 public:
  static constexpr size_t kMaxLines = 10000;
  ControlLog();
  ~ControlLog();
  ControlLog(const ControlLog&) = delete;
  ControlLog& operator=(const ControlLog&) = delete;

  struct Taken {
    std::vector<std::string> lines;
    size_t dropped = 0;
  };
  // The lines since the last take, oldest first.
  Taken take();

 private:
  std::deque<std::string> lines_;
  size_t dropped_ = 0;
  int sink_ = 0;
};

}  // namespace spire
