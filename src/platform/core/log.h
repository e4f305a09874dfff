#pragma once
// The debug log: one line-oriented sink. By default lines go to standard error; a LogCapture
// (tests, headless runs) collects them instead while it lives. Sinks stack, the newest wins.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spire {

enum class LogLevel { Info, Warning, Error };

namespace debugLog {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Pushes a sink; returns an id for popSink. Sinks are process-wide by nature: the log is the one
// engine service every layer (readers, tools, components) may write to without a handle.
int pushSink(Sink sink);
void popSink(int id);
// Hands a line to the sink under `id` (standard error when there is none), for a sink that keeps
// lines and passes them on rather than swallowing them.
void passOn(int id, LogLevel level, std::string_view text);
}  // namespace debugLog

// Collects every line logged while it lives (and, if echo is set, still prints them).
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace spire
